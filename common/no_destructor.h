#pragma once

#include <new>
#include <utility>

namespace common {

/// Holds a process-wide object that is built on first use and never
/// destroyed, so a thread still running while the process exits (a worker
/// waiting for a child that outlives its time) never meets a destroyed one.
template <class T>
class NoDestructor {
 public:
  template <class... Args>
  explicit NoDestructor(Args&&... args) {
    new (storage_) T(std::forward<Args>(args)...);
  }
  NoDestructor(const NoDestructor&) = delete;
  NoDestructor& operator=(const NoDestructor&) = delete;

  T& get() { return *std::launder(reinterpret_cast<T*>(storage_)); }

 private:
  alignas(T) unsigned char storage_[sizeof(T)];
};

}  // namespace common
