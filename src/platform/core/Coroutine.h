#pragma once
// The C++20 coroutine library under one name, mh::co: the standard <coroutine> where the
// standard library has it, the Coroutines TS header <experimental/coroutine> where that is all
// there is (the libc++ of the browser toolchain). The compiler's coroutine support is the same.
#if __has_include(<coroutine>)
#include <coroutine>
namespace mh::co {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace mh::co
#else
#include <experimental/coroutine>
namespace mh::co {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace mh::co
#endif
