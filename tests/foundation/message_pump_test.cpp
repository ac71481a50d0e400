#include "foundation/message_pump.h"

#include <functional>
#include <vector>

#include "platform/owners.h"
#include "support/test.h"

namespace {

/// A real window that runs one posted action for each message it is dispatched.
struct Window {
  Window() {
    SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Procedure));
    PumpMessages();
  }
  ~Window() { DestroyWindow(handle); }

  void Post(std::function<void()> action = [] {}) {
    actions.push_back(std::move(action));
    PostMessageW(handle, WM_APP, 0, 0);
  }

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_APP) self->actions[self->dispatched++]();
    if (message == WM_CHAR) ++self->characters;
    if (message == WM_TIMER && ++self->ticks == 10) KillTimer(window, wParam);
    return DefWindowProcW(window, message, wParam, lParam);
  }

  HWND handle =
      CreateWindowW(L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  std::vector<std::function<void()>> actions;
  size_t dispatched = 0;
  int characters = 0;
  int ticks = 0;
  OwnedHandle never{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
  OwnedHandle event{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
  HANDLE both[2] = {never.Get(), event.Get()};
};

void Abandon(HANDLE mutex) {
  const OwnedHandle thread(CreateThread(
      nullptr, 0, [](void* held) { return WaitForSingleObject(held, INFINITE); }, mutex, 0,
      nullptr));
  WaitForSingleObject(thread.Get(), INFINITE);
}

bool QueueIsEmpty() {
  MSG message;
  return !PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
}

}  // namespace

TEST_CASE_FIXTURE(Window, "pumping translates and dispatches everything, WM_QUIT too") {
  PostMessageW(handle, WM_KEYDOWN, VK_SPACE, 0);
  PostMessageW(handle, WM_QUIT, 0, 0);
  Post();
  CHECK(PumpMessages() == 0);
  CHECK((dispatched == 1 && characters == 1 && QueueIsEmpty()));

  Post();
  PostQuitMessage(0);
  CHECK(WaitPumpingMessages(never.Get(), 0) == WAIT_TIMEOUT);
  CHECK((dispatched == 2 && QueueIsEmpty()));
}

TEST_CASE_FIXTURE(Window, "a signal ends the wait before the next message is taken") {
  Post([&] { SetEvent(event.Get()); });
  Post();
  SetEvent(event.Get());
  CHECK(WaitPumpingMessages(event.Get(), INFINITE) == 0);
  CHECK(dispatched == 0);
  CHECK(WaitMultiplePumpingMessages(2, both, INFINITE) == 1);
  CHECK(dispatched == 1);
}

TEST_CASE_FIXTURE(Window, "a message sent from another thread is answered during a wait") {
  actions.emplace_back([] {});
  const OwnedHandle sender(CreateThread(
      nullptr, 0,
      [](void* window) -> DWORD {
        return SendMessageW(static_cast<HWND>(window), WM_APP, 0, 0) != 0;
      },
      handle, 0, nullptr));
  CHECK(WaitPumpingMessages(sender.Get(), 5000) == 0);
  CHECK(dispatched == 1);
}

TEST_CASE_FIXTURE(Window, "messages start the time-out anew") {
  SetTimer(handle, 1, 150, nullptr);
  CHECK(WaitPumpingMessages(never.Get(), 1000) == WAIT_TIMEOUT);
  CHECK(ticks == 10);
}

TEST_CASE_FIXTURE(Window, "an abandoned mutex is reported, and held once") {
  const OwnedHandle mutex(CreateMutexW(nullptr, FALSE, nullptr));
  both[1] = mutex.Get();
  const auto heldOnce = [&] { return ReleaseMutex(mutex.Get()) && !ReleaseMutex(mutex.Get()); };
  Abandon(mutex.Get());
  CHECK(WaitPumpingMessages(mutex.Get(), 0) == WAIT_ABANDONED_0);
  CHECK(heldOnce());

  // This thread's ownership would satisfy the wait, so another holds the mutex until the message.
  const OwnedHandle holder(CreateThread(
      nullptr, 0,
      [](void* context) {
        auto* self = static_cast<Window*>(context);
        WaitForSingleObject(self->both[1], INFINITE);
        return SignalObjectAndWait(self->never.Get(), self->event.Get(), INFINITE, FALSE);
      },
      static_cast<Window*>(this), 0, nullptr));
  WaitForSingleObject(never.Get(), INFINITE);
  Post([&] { SignalObjectAndWait(event.Get(), holder.Get(), INFINITE, FALSE); });
  CHECK(WaitMultiplePumpingMessages(2, both, 5000) == WAIT_ABANDONED_0 + 1);
  CHECK(heldOnce());
}

TEST_CASE_FIXTURE(Window, "with no handles or too many, the first answer comes straight back") {
  CHECK(WaitMultiplePumpingMessages(0, nullptr, 0) == WAIT_TIMEOUT);
  Post();
  CHECK(WaitMultiplePumpingMessages(0, nullptr, 1000) == 0);
  const std::vector<HANDLE> many(64, never.Get());
  CHECK(WaitMultiplePumpingMessages(64, many.data(), 0) == WAIT_FAILED);
  CHECK(dispatched == 0);
}
