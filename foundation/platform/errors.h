#ifndef TDW_FOUNDATION_PLATFORM_ERRORS_H_
#define TDW_FOUNDATION_PLATFORM_ERRORS_H_

#include <stdexcept>
#include <string>

namespace tdw {

// The base of every failure. what() is the message for the user, in UTF-8.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Data that fails one of our own tests.
class InvalidDataError : public Error {
 public:
  using Error::Error;
};

// A failure of the installation layout, the file system, a lock or the start
// confirmation.
class IoError : public Error {
 public:
  using Error::Error;
};

class FileNotFoundError : public IoError {
 public:
  using IoError::IoError;
};

class DirectoryNotFoundError : public IoError {
 public:
  using IoError::IoError;
};

class PathTooLongError : public IoError {
 public:
  using IoError::IoError;
};

class EndOfFileError : public IoError {
 public:
  using IoError::IoError;
};

// A document that breaks its JSON contract.
class JsonError : public Error {
 public:
  using Error::Error;
};

// Malformed Base64 or hexadecimal text.
class FormatError : public Error {
 public:
  using Error::Error;
};

// A program that the platform cannot start.
class ProcessStartError : public Error {
 public:
  using Error::Error;
};

// A cancelled token or an expired time limit; the two are not told apart.
class CancellationError : public Error {
 public:
  CancellationError() : Error("The operation was canceled.") {}
};

// A missing permission, or a directory where a file is to be opened. Not an
// IoError on purpose: it must not get an update rejected.
class AccessRightsError : public Error {
 public:
  using Error::Error;
};

// Whether the errno value of a failed look at a path proves that nothing is
// there. Any other leaves that unknown.
bool MeansNothingThere(int error_number);

// The platform's text for an errno value, followed by the quoted path.
std::string PlatformMessage(int error_number, const std::string& path);

// Throws the kind of error that an errno value stands for, with its
// PlatformMessage.
[[noreturn]] void ThrowPlatformError(int error_number, const std::string& path);

}  // namespace tdw

#endif  // TDW_FOUNDATION_PLATFORM_ERRORS_H_
