#pragma once
// What one step of writing a file came to: done, or why not, as the system's error
// number or in words of our own; and a value that is either a result or that reason.
#include <QString>
#include <optional>
#include <utility>

namespace platform {

class FileStatus {
 public:
  enum class Kind {
    Done,
    System,         // the system's error number
    Words,          // a reason of our own, in words
    NoUnnamedFile,  // the filesystem or the system cannot make or name an unnamed file
    CannotCarry,    // a new file could not be all the old one was
  };

  static FileStatus Done() { return FileStatus(Kind::Done); }
  static FileStatus System(int err) {
    FileStatus s(Kind::System);
    s.err_ = err;
    return s;
  }
  static FileStatus Because(QString words) {
    FileStatus s(Kind::Words);
    s.words_ = std::move(words);
    return s;
  }
  static FileStatus NoUnnamedFile() { return FileStatus(Kind::NoUnnamedFile); }
  static FileStatus CannotCarry() { return FileStatus(Kind::CannotCarry); }
  // The system's reason for the last call that failed.
  static FileStatus LastError();

  bool Ok() const { return kind_ == Kind::Done; }
  Kind What() const { return kind_; }
  // The system's error number, 0 for anything else.
  int Error() const { return kind_ == Kind::System ? err_ : 0; }
  bool IsError(int err) const { return kind_ == Kind::System && err_ == err; }
  // The reason in words, as a message shows it.
  QString Reason() const;

 private:
  explicit FileStatus(Kind kind) : kind_(kind) {}
  Kind kind_;
  int err_ = 0;
  QString words_;
};

// A result, or the reason there is none.
template <typename T>
class Outcome {
 public:
  Outcome(T value) : value_(std::move(value)), status_(FileStatus::Done()) {}  // NOLINT: a result is an outcome
  Outcome(FileStatus why) : status_(std::move(why)) {}                         // NOLINT: so is a reason
  explicit operator bool() const { return value_.has_value(); }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  const FileStatus& Status() const { return status_; }

 private:
  std::optional<T> value_;
  FileStatus status_;
};

}  // namespace platform
