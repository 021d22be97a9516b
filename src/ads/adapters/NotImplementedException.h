#pragma once
// Raised by an adapter for a format its network does not serve.
#include <exception>
#include <stdexcept>
#include <string>

namespace TessaroStudio {

class NotImplementedException : public std::logic_error {
 public:
  // `operation` is "Class.Operation", e.g. "UnityAdsController.ShowBanner".
  explicit NotImplementedException(const std::string& operation)
      : std::logic_error("The method or operation is not implemented: " + operation) {}
};

// The full description of a caught error as the log lines show it: its type, then its message
// ("TessaroStudio.NotImplementedException: The method or operation is not implemented: ...").
std::string DescribeException(std::exception_ptr error);

}  // namespace TessaroStudio
