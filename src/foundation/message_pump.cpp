#include "foundation/message_pump.h"

namespace {

constexpr DWORD kWakeMask =
    QS_KEY | QS_MOUSE | QS_POSTMESSAGE | QS_TIMER | QS_PAINT | QS_SENDMESSAGE | QS_HOTKEY;
static_assert(kWakeMask == 0xFF, "raw input does not end a wait");

bool DispatchNextMessage() {
  MSG message;
  if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) return false;
  TranslateMessage(&message);
  DispatchMessageW(&message);
  return true;
}

// An abandoned mutex counts: the poll that reports it has also acquired it.
bool NamesAHandle(DWORD waitResult, DWORD count) {
  return waitResult < count || waitResult - WAIT_ABANDONED_0 < count;
}

}  // namespace

DWORD PumpMessages() {
  while (DispatchNextMessage()) {
  }
  return 0;
}

DWORD WaitMultiplePumpingMessages(DWORD count, const HANDLE* handles, DWORD timeoutMs) {
  for (;;) {
    const DWORD woken = MsgWaitForMultipleObjects(count, handles, FALSE, timeoutMs, kWakeMask);
    if (woken != count || count == 0 || woken == WAIT_FAILED) return woken;
    while (DispatchNextMessage()) {
      const DWORD polled = WaitForMultipleObjects(count, handles, FALSE, 0);
      if (NamesAHandle(polled, count)) return polled;
    }
  }
}

DWORD WaitPumpingMessages(HANDLE handle, DWORD timeoutMs) {
  return WaitMultiplePumpingMessages(1, &handle, timeoutMs);
}
