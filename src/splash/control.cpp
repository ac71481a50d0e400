#include <stddef.h>
#include <twfhrwsu/splash_control.h>

#include "platform/bounded_text.h"

// Hosts and twsu.dll have this layout compiled in. Offsets count from the dispatch pointer.
#define ASSERT_OFFSET(field, offset) \
  static_assert(sizeof(void*) + offsetof(SplashUpSettings, field) == (offset))
ASSERT_OFFSET(libraryState, 8);
ASSERT_OFFSET(bitmap, 16);
ASSERT_OFFSET(textFont, 20);
ASSERT_OFFSET(textColor, 112);
ASSERT_OFFSET(progressColors, 116);
ASSERT_OFFSET(textFormat, 124);
ASSERT_OFFSET(staticTextRect, 128);
ASSERT_OFFSET(progressTextRect, 144);
ASSERT_OFFSET(progressBarRect, 160);
ASSERT_OFFSET(staticText, 176);
ASSERT_OFFSET(progressText, 688);
ASSERT_OFFSET(showPeriod, 1200);
ASSERT_OFFSET(progressRange, 1204);
ASSERT_OFFSET(progressPos, 1208);
ASSERT_OFFSET(module, 1216);
ASSERT_OFFSET(resDll, 1224);
ASSERT_OFFSET(parent, 1232);
ASSERT_OFFSET(appTitle, 1240);
ASSERT_OFFSET(appVersion, 1484);
ASSERT_OFFSET(resDllName, 1492);
ASSERT_OFFSET(resDllVersion, 2016);
ASSERT_OFFSET(style, 2024);
static_assert(sizeof(CSplashUpControl) == sizeof(void*) + sizeof(SplashUpSettings));
static_assert(sizeof(CSplashUpControl) == 2032 && sizeof(CSplashUpControlImpl) == 2032);

namespace {

constexpr unsigned long kStyleFade = 0x0001 | 0x0002;
constexpr unsigned long kStyleCenter = 0x0004;
constexpr unsigned long kStyleHideOnClick = 0x0008;
constexpr unsigned long kStyleThread = 0x0100;
constexpr unsigned long kStyleVersionInfo = 0x1000;
constexpr unsigned long kStyleFirstProgress = 0x2000;
constexpr unsigned long kStyleSecondProgress = 0x4000;
constexpr unsigned long kStyleShadow = 0x8000;

void SetBits(unsigned long& style, unsigned long bits, unsigned char on) {
  style = on ? style | bits : style & ~bits;
}

template <size_t kCapacity>
void SetText(wchar_t (&field)[kCapacity], const wchar_t* text) {
  CopyText(field, kCapacity, text);
}

// Never called. The compiler gives a class the deleting destructor that also handles arrays only
// where it sees such an array made, and hosts make them where it can't see.
[[gnu::used]] void RequireArrayDeletion() {
  delete[] new CSplashUpControl[1];
  delete[] new CSplashUpControlImpl[1];
}

}  // namespace

CSplashUpControl::CSplashUpControl(const CSplashUpControl& other) = default;
CSplashUpControl& CSplashUpControl::operator=(const CSplashUpControl& other) = default;

unsigned char CSplashUpControl::IsInitialized() const {
  return settings_.libraryState != nullptr;
}

HINSTANCE CSplashUpControl::GetModule() const {
  return settings_.module;
}

void CSplashUpControl::SetModule(HINSTANCE module) {
  settings_.module = module;
}

HWND CSplashUpControl::GetParent() const {
  return settings_.parent;
}

void CSplashUpControl::SetParent(HWND parent) {
  settings_.parent = parent;
}

const wchar_t* CSplashUpControl::GetAppTitle() const {
  return settings_.appTitle;
}

const _tagSVersionTag* CSplashUpControl::GetAppVersion() const {
  return &settings_.appVersion;
}

void CSplashUpControl::SetApp(const wchar_t* title, _tagSVersionTag& version) {
  SetText(settings_.appTitle, title);
  settings_.appVersion = version;
}

HINSTANCE CSplashUpControl::GetResDll() const {
  return settings_.resDll;
}

const wchar_t* CSplashUpControl::GetResDllName() const {
  return settings_.resDllName;
}

const _tagSVersionTag* CSplashUpControl::GetResDllVersion() const {
  return &settings_.resDllVersion;
}

void CSplashUpControl::SetResDll(HINSTANCE library) {
  settings_.resDll = library;
}

void CSplashUpControl::SetResDll(const wchar_t* name, _tagSVersionTag& version) {
  SetText(settings_.resDllName, name);
  settings_.resDllVersion = version;
}

void CSplashUpControl::SetBitmap(unsigned int bitmap) {
  settings_.bitmap = bitmap;
}

void CSplashUpControl::SetTextFont(LOGFONTW& font) {
  settings_.textFont = font;
}

void CSplashUpControl::SetTextColor(unsigned long color) {
  settings_.textColor = color;
}

void CSplashUpControl::SetTextFormat(unsigned int format) {
  settings_.textFormat = format;
}

void CSplashUpControl::SetProgressColor(unsigned long first, unsigned long second) {
  settings_.progressColors[0] = first;
  settings_.progressColors[1] = second;
}

void CSplashUpControl::SetStaticTextRect(RECT& rect) {
  settings_.staticTextRect = rect;
}

void CSplashUpControl::SetProgressTextRect(RECT& rect) {
  settings_.progressTextRect = rect;
}

void CSplashUpControl::SetProgressBarRect(RECT& rect) {
  settings_.progressBarRect = rect;
}

void CSplashUpControl::SetStaticText(const wchar_t* text) {
  SetText(settings_.staticText, text);
}

void CSplashUpControl::SetProgressText(const wchar_t* text) {
  SetText(settings_.progressText, text);
}

void CSplashUpControl::SetProgressPos(unsigned short position) {
  settings_.progressPos = position;
}

void CSplashUpControl::SetProgressRange(unsigned short first, unsigned short second) {
  settings_.progressRange = DWORD{second} << 16 | first;
}

void CSplashUpControl::SetShowPeriod(unsigned long period) {
  settings_.showPeriod = period;
}

unsigned long CSplashUpControl::GetStyle() const {
  return settings_.style;
}

void CSplashUpControl::SetFade(unsigned char on) {
  SetBits(settings_.style, kStyleFade, on);
}

void CSplashUpControl::SetCenter(unsigned char on) {
  SetBits(settings_.style, kStyleCenter, on);
}

void CSplashUpControl::SetHideOnClick(unsigned char on) {
  SetBits(settings_.style, kStyleHideOnClick, on);
}

void CSplashUpControl::SetThread(unsigned char on) {
  SetBits(settings_.style, kStyleThread, on);
}

void CSplashUpControl::ShowVersionInfo(unsigned char on) {
  SetBits(settings_.style, kStyleVersionInfo, on);
}

void CSplashUpControl::ShowProgress(unsigned char first, unsigned char second) {
  SetBits(settings_.style, kStyleFirstProgress, first);
  SetBits(settings_.style, kStyleSecondProgress, second);
}

void CSplashUpControl::SetShadow(unsigned char on) {
  SetBits(settings_.style, kStyleShadow, on);
}

CSplashUpControlImpl::CSplashUpControlImpl() = default;
CSplashUpControlImpl::CSplashUpControlImpl(const CSplashUpControlImpl& other) = default;
CSplashUpControlImpl& CSplashUpControlImpl::operator=(const CSplashUpControlImpl& other) = default;
CSplashUpControlImpl::~CSplashUpControlImpl() = default;
