// A stand-in for the splash-screen library: a centred window with the control's title and version.
// It is made of stock controls, so it needs no code of this library once it is up.
#include <twfhrwsu/splash_control.h>

namespace {

constexpr int kWidth = 440;
constexpr int kHeight = 200;

// The control's accessors are in twfhrwsu.dll, which this library must not import.
struct SettingsAccess : CSplashUpControl {
  static SplashUpSettings& Of(CSplashUpControl& control) {
    return control.*&SettingsAccess::settings_;
  }
};

void AddLine(HWND window, const wchar_t* text, int top, int fontHeight, int weight) {
  HWND line = CreateWindowW(
      L"STATIC", text, WS_CHILD | WS_VISIBLE | SS_CENTER | SS_NOPREFIX | SS_ENDELLIPSIS, 20, top,
      kWidth - 40, fontHeight * 3 / 2, window, nullptr, nullptr, nullptr);
  HFONT font = CreateFontW(-fontHeight, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                           ANTIALIASED_QUALITY, FF_SWISS, L"Arial");
  SendMessageW(line, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

BOOL CALLBACK DeleteFontOf(HWND line, LPARAM /*unused*/) {
  DeleteObject(reinterpret_cast<HFONT>(SendMessageW(line, WM_GETFONT, 0, 0)));
  return TRUE;
}

// The library state is the window. A copy of the control may have destroyed it already.
void RemoveWindow(SplashUpSettings& settings) {
  auto* window = static_cast<HWND>(settings.libraryState);
  settings.libraryState = nullptr;
  if (!IsWindow(window)) return;
  ShowWindow(window, SW_HIDE);
  EnumChildWindows(window, DeleteFontOf, 0);
  DestroyWindow(window);
}

bool PutUpWindow(SplashUpSettings& settings) {
  RemoveWindow(settings);
  HWND window = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, L"STATIC", settings.appTitle,
                                WS_POPUP | WS_BORDER | SS_OWNERDRAW | WS_CLIPCHILDREN,
                                (GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2,
                                (GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2, kWidth, kHeight,
                                settings.parent, nullptr, nullptr, nullptr);
  if (!window) return false;
  settings.libraryState = window;

  // An empty line behind the others paints the background.
  CreateWindowW(L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, kWidth, kHeight, window, nullptr,
                nullptr, nullptr);
  const _tagSVersionTag& tag = settings.appVersion;
  wchar_t version[32];
  wsprintfW(version, L"Version %u.%u.%u", tag.byMajor, tag.byMinor, tag.wBuild);
  AddLine(window, settings.appTitle, 58, 32, FW_BOLD);
  AddLine(window, version, 112, 16, FW_NORMAL);

  ShowWindow(window, SW_SHOWNOACTIVATE);
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  return true;
}

// Never called; it makes the compiler emit the deleting destructor that handles a host's arrays.
[[gnu::used]] void RequireArrayDeletion() {
  delete[] new CSplashUpControl[1];
}

}  // namespace

CSplashUpControl::CSplashUpControl() : settings_() {}

CSplashUpControl::~CSplashUpControl() {
  RemoveWindow(settings_);
}

unsigned char CSplashUpControlImpl::Validate() const {
  return settings_.appTitle[0] != L'\0';
}

unsigned char CSplashUpControlImpl::Show() {
  return Validate() && PutUpWindow(settings_);
}

void CSplashUpControlImpl::Hide() {
  RemoveWindow(settings_);
}

extern "C" {

[[gnu::dllexport]] int TWSU_DoSplashUp(CSplashUpControl* control) {
  return control && PutUpWindow(SettingsAccess::Of(*control));
}

// These get no control, so the stand-in has nothing to show, and answers so.

[[gnu::dllexport]] int TWSU_ShowSplashUp(void* /*record*/) {
  return 0;
}

[[gnu::dllexport]] int TWSU_ShowSplashUp2(void* /*record*/) {
  return 0;
}

[[gnu::dllexport]] int TWSU_ShowSplashUp3(void* /*record*/) {
  return 0;
}
}
