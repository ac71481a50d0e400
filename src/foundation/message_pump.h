// Waits that keep the calling thread's windows alive. Its window procedures run inside these
// calls. WM_QUIT is *consumed* like any other message, so a later message loop won't see it.
#pragma once

#include <windows.h>

/// Dispatches messages until the queue is empty. Always gives 0.
DWORD PumpMessages();

/// Gives the index of a signalled handle, WAIT_ABANDONED_0 plus that of an abandoned mutex (which
/// is then held), WAIT_TIMEOUT or WAIT_FAILED. The handles are looked at after every message.
/// The time-out starts *anew* after messages, so a steady stream of them prolongs the wait.
/// With no handles, it returns as soon as a message has arrived, with 0, and dispatches nothing.
DWORD WaitMultiplePumpingMessages(DWORD count, const HANDLE* handles, DWORD timeoutMs);

/// The same for one handle.
DWORD WaitPumpingMessages(HANDLE handle, DWORD timeoutMs);
