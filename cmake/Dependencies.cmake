# Every outside library, found the way Debian 12 packages them (see scripts/setup).
find_package(SDL2 2.26 CONFIG REQUIRED)
find_package(SDL2_ttf 2.20 CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)   # no version: Debian's version file is broken
find_package(box2d 2.4 CONFIG REQUIRED)
find_package(nlohmann_json 3.11 CONFIG REQUIRED)
find_package(kissfft CONFIG REQUIRED COMPONENTS SHARED float)
find_package(CLI11 2.1 CONFIG REQUIRED)
find_package(CURL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(Threads REQUIRED)
find_package(Boost 1.74 REQUIRED)  # header-only: Asio and Beast (Boost::headers)
find_package(OpenSSL REQUIRED)     # OpenSSL::Crypto
find_package(ZLIB REQUIRED)        # ZLIB::ZLIB: the config server gzips its documents
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBPQ REQUIRED IMPORTED_TARGET libpq)  # PkgConfig::LIBPQ
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet>=3.24)
pkg_check_modules(RSVG REQUIRED IMPORTED_TARGET librsvg-2.0 cairo)
pkg_check_modules(SAMPLERATE REQUIRED IMPORTED_TARGET samplerate>=0.2)  # the WAV-file microphone's resampler
if(MINIHUB_BUILD_TESTS)
  find_package(GTest 1.12 CONFIG REQUIRED)
endif()
if(MINIHUB_BUILD_BENCH)
  find_package(benchmark 1.7 CONFIG REQUIRED)
endif()
