// Faults that Wine won't produce, made by swapping an entry in a module's import table.
#pragma once

#include <windows.h>

#include <string>
#include <utility>

/// Points `module`'s import of `name` at `function` and returns what it pointed at before.
/// A null `module` is the test program, and so the static libraries linked into it.
void* SwapImport(HMODULE module, const char* name, void* function);

template <typename Function, typename Handler>
class ImportHook;

template <typename Result, typename... Arguments, typename Handler>
class ImportHook<Result (*)(Arguments...), Handler> {
 public:
  ImportHook(HMODULE module, const char* name, Handler handler)
      : module_(module), name_(name), handler_(std::move(handler)) {
    active_ = this;
    real_ = SwapImport(module, name, reinterpret_cast<void*>(&Call));
  }
  ImportHook(const ImportHook&) = delete;
  ImportHook& operator=(const ImportHook&) = delete;
  ~ImportHook() { SwapImport(module_, name_, real_); }

 private:
  static Result Call(Arguments... arguments) {
    return static_cast<Result>(
        active_->handler_(reinterpret_cast<decltype(&Call)>(active_->real_), arguments...));
  }

  static inline ImportHook* active_;  // One per hook, since each lambda is a type of its own.
  HMODULE module_;
  const char* name_;
  Handler handler_;
  void* real_;
};

template <typename Function, typename Handler>
auto MakeImportHook(HMODULE module, const char* name, Handler handler) {
  return ImportHook<Function, Handler>(module, name, std::move(handler));
}

/// While the result lives, `module`'s calls of `function` go to a lambda, which gets the real
/// function and then the call's arguments.
#define HOOK_IMPORT(module, function, ...) \
  MakeImportHook<decltype(&(function))>(module, #function, __VA_ARGS__)

/// A handler for the module-name functions: reports `path`, cut to the buffer as Windows cuts it.
inline auto ModuleNamed(std::wstring path) {
  return [path = std::move(path)](auto /*real*/, HMODULE, wchar_t* buffer, DWORD capacity) {
    const size_t length = path.copy(buffer, capacity - 1);
    buffer[length] = L'\0';
    return length < path.size() ? capacity : length;
  };
}
