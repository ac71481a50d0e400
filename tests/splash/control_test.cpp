// A host compiled for the Microsoft ABI, with the public headers only and the stand-in twsu.dll.
// doctest needs the C++ library, which this ABI lacks here.
#include <stdio.h>
#include <string.h>
#include <twfhrwsu/splash_control.h>
#include <twfhrwsu/twfhrwsu.h>

namespace {

int failures = 0;

void Check(bool holds, const char* condition, int line) {
  if (holds) return;
  printf("line %d: %s\n", line, condition);
  ++failures;
}

#define CHECK(condition) Check(condition, #condition, __LINE__)

using Control = CSplashUpControl;
using Impl = CSplashUpControlImpl;
constexpr size_t kSize = 2032;

_tagSVersionTag tag = {0x0102, 3, 4, 0x05060708};

char* BytesOf(Control& control) {
  return reinterpret_cast<char*>(&control);
}

/// Gives every field a value that no setter below writes, and clears it before the destructor runs.
struct Scribbled {
  Impl control;
  Scribbled() {
    for (size_t i = 8; i < kSize; ++i) BytesOf(control)[i] = static_cast<char>(0x80 | i % 101);
  }
  ~Scribbled() { memset(BytesOf(control) + 8, 0, kSize - 8); }
};

/// Holds a control against the bytes that it is expected to have.
struct Expectation : Scribbled {
  char expected[kSize];
  Expectation() { memcpy(expected, BytesOf(control), kSize); }

  template <typename T>
  bool ChangedOnly(size_t offset, const T& value) {
    memcpy(expected + offset, static_cast<const void*>(&value), sizeof(T));  // NOLINT(*-sizeof-*)
    return memcmp(expected, BytesOf(control), kSize) == 0;
  }
};

void EachSetterWritesItsOwnField() {
  Expectation e;
  Control& c = e.control;
  LOGFONTW font;
  memset(&font, 7, sizeof(font));
  RECT rect = {1, -2, 3, -4};
  auto* module = reinterpret_cast<HINSTANCE>(0x1122334455);
  auto* library = reinterpret_cast<HINSTANCE>(0x2233445566);
  auto* window = reinterpret_cast<HWND>(0x3344556677);

  CHECK((c.SetBitmap(11), e.ChangedOnly(16, 11)));
  CHECK((c.SetTextFont(font), e.ChangedOnly(20, font)));
  CHECK((c.SetTextColor(12), e.ChangedOnly(112, 12)));
  CHECK((c.SetProgressColor(1, 2), e.ChangedOnly(116, 0x200000001)));
  CHECK((c.SetTextFormat(13), e.ChangedOnly(124, 13)));
  CHECK((c.SetStaticTextRect(rect), e.ChangedOnly(128, rect)));
  CHECK((c.SetProgressTextRect(rect), e.ChangedOnly(144, rect)));
  CHECK((c.SetProgressBarRect(rect), e.ChangedOnly(160, rect)));
  CHECK((c.SetStaticText(L"static"), e.ChangedOnly(176, L"static")));
  CHECK((c.SetProgressText(L"progress"), e.ChangedOnly(688, L"progress")));
  CHECK((c.SetShowPeriod(14), e.ChangedOnly(1200, 14)));
  CHECK((c.SetProgressRange(10, 0xFFFE), e.ChangedOnly(1204, 0xFFFE000A)));
  CHECK((c.SetProgressPos(15), e.ChangedOnly(1208, short{15})));
  CHECK((c.SetModule(module), e.ChangedOnly(1216, module)));
  CHECK((c.SetResDll(library), e.ChangedOnly(1224, library)));
  CHECK((c.SetParent(window), e.ChangedOnly(1232, window)));
  CHECK((c.SetApp(L"app", tag), e.ChangedOnly(1240, L"app"), e.ChangedOnly(1484, tag)));
  CHECK((c.SetResDll(L"res", tag), e.ChangedOnly(1492, L"res"), e.ChangedOnly(2016, tag)));

  const auto offsetOf = [&](const void* p) { return static_cast<const char*>(p) - BytesOf(c); };
  CHECK(c.GetModule() == module && c.GetResDll() == library && c.GetParent() == window);
  CHECK(offsetOf(c.GetAppTitle()) == 1240 && offsetOf(c.GetAppVersion()) == 1484);
  CHECK(offsetOf(c.GetResDllName()) == 1492 && offsetOf(c.GetResDllVersion()) == 2016);
  CHECK(c.IsInitialized() == 1);
}

void EachStyleSetterMovesItsOwnBits() {
  const struct {
    void (Control::*set)(unsigned char);
    unsigned long bits;
  } rows[] = {{&Control::SetFade, 0x3},
              {&Control::SetCenter, 0x4},
              {&Control::SetHideOnClick, 0x8},
              {&Control::SetThread, 0x100},
              {&Control::ShowVersionInfo, 0x1000},
              {&Control::SetShadow, 0x8000}};
  Impl zeros;
  Impl ones;
  for (const auto& row : rows) {
    memset(BytesOf(zeros) + 2024, 0, 4);
    memset(BytesOf(ones) + 2024, 0xFF, 4);
    (zeros.*row.set)(0x80);
    (ones.*row.set)(0);
    CHECK(zeros.GetStyle() == row.bits && ones.GetStyle() == ~row.bits);
  }
  CHECK((zeros.ShowProgress(1, 0), zeros.GetStyle() == 0xA000));
  CHECK((zeros.ShowProgress(0, 2), zeros.GetStyle() == 0xC000));
}

void TextsAreStoredWholeOrNotAtAll() {
  const struct {
    void (*set)(Control&, const wchar_t*);
    size_t offset, longest;
  } rows[] = {{[](Control& c, const wchar_t* t) { c.SetStaticText(t); }, 176, 255},
              {[](Control& c, const wchar_t* t) { c.SetProgressText(t); }, 688, 255},
              {[](Control& c, const wchar_t* t) { c.SetApp(t, tag); }, 1240, 120},
              {[](Control& c, const wchar_t* t) { c.SetResDll(t, tag); }, 1492, 260}};
  wchar_t text[262] = {};
  for (size_t i = 0; i < 261; ++i) text[i] = static_cast<wchar_t>(L'a' + i % 26);
  for (const auto& row : rows) {
    Impl c;
    const auto* field = reinterpret_cast<const wchar_t*>(BytesOf(c) + row.offset);
    const wchar_t* longest = text + 261 - row.longest;
    CHECK((row.set(c, longest), wcscmp(field, longest) == 0));
    CHECK((row.set(c, field + 1), wcscmp(field, longest + 1) == 0));
    CHECK((row.set(c, nullptr), *field == 0));
    CHECK((row.set(c, longest), row.set(c, longest - 1), *field == 0));
  }
  Impl c;
  c.SetApp(nullptr, tag);
  c.SetResDll(text, tag);
  CHECK(c.GetAppVersion()->wBuild == tag.wBuild && c.GetResDllVersion()->wBuild == tag.wBuild);
}

void CopiesTakeEveryFieldAndKeepTheirOwnType() {
  Scribbled source;
  Impl& original = source.control;
  const auto equalsSource = [&](Control& c) {
    return memcmp(BytesOf(c) + 8, BytesOf(original) + 8, kSize - 8) == 0;
  };
  const auto isImpl = [&](Control& c) { return memcmp(BytesOf(c), BytesOf(original), 8) == 0; };

  Impl copy(original);
  Control baseCopy(original);
  CHECK(equalsSource(copy) && isImpl(copy));
  CHECK(equalsSource(baseCopy) && !isImpl(baseCopy));

  Impl assigned;
  Impl assignedAsBase;
  const Impl& same = assigned;
  CHECK(&(assigned = original) == &assigned && equalsSource(assigned = same));
  static_cast<Control&>(assignedAsBase) = baseCopy;
  CHECK(equalsSource(assignedAsBase) && isImpl(assignedAsBase));
}

bool IsShowing(const wchar_t* title) {
  return IsWindowVisible(FindWindowW(nullptr, title));
}

// Out of the optimiser's sight, calls go through the dispatch table as another module's would.
template <typename T>
T* Opaque(T* pointer) {
  T* volatile hidden = pointer;
  return hidden;
}

Impl& Showing(Impl& control, const wchar_t* title) {
  control.SetApp(title, tag);
  CHECK(Opaque(&control)->Show() == 1 && IsShowing(title));
  return control;
}

void TheDispatchTableReachesTheLibrary() {
  Impl control;
  CHECK(Opaque(&control)->Validate() == 0 && control.IsInitialized() == 0);
  control.SetApp(L"table", tag);
  CHECK(Opaque(&control)->Validate() == 1 && !IsShowing(L"table"));
  CHECK(Showing(control, L"table").IsInitialized() == 1);
  Opaque(&control)->Hide();
  CHECK(!IsShowing(L"table"));
}

/// Calls as a host that was compiled long ago does: by number, whatever the header says today.
template <typename Result>
Result CallSlot(Impl& control, int slot) {
  return (*reinterpret_cast<Result (***)(Impl*)>(Opaque(&control)))[slot](&control);
}

void TheDispatchTableKeepsItsOrder() {
  Impl control;
  control.SetApp(L"slots", tag);
  CHECK(CallSlot<unsigned char>(control, 1) == 1 && !IsShowing(L"slots"));
  CHECK(CallSlot<unsigned char>(control, 2) == 1 && IsShowing(L"slots"));
  CHECK((CallSlot<void>(control, 3), !IsShowing(L"slots")));
}

/// The stand-in's destructor removes a control's window, which shows that it ran.
template <typename T>
void DeletingDestroysEveryElementAndFreesTheStorage() {
  Impl first;
  Impl last;
  T* one = new T(Showing(first, L"one"));
  CHECK(HeapValidate(GetProcessHeap(), 0, one));
  delete Opaque<Control>(one);
  CHECK(!IsShowing(L"one"));
  CHECK(!HeapValidate(GetProcessHeap(), 0, one));  // NOLINT(clang-analyzer-cplusplus.NewDelete)

  T* copies = new T[2]{Showing(first, L"first"), Showing(last, L"last")};
  const void* block = BytesOf(*copies) - sizeof(size_t);
  CHECK(HeapValidate(GetProcessHeap(), 0, block));
  delete[] Opaque(copies);
  CHECK(!IsShowing(L"first") && !IsShowing(L"last"));
  CHECK(!HeapValidate(GetProcessHeap(), 0, block));

  T* fresh = new T[3];
  fresh[2] = Showing(last, L"last");
  delete[] Opaque(fresh);
  CHECK(!IsShowing(L"last"));
}

void TheSplashIsShownCentredAndHidden() {
  CHECK(ShowSplashUp() == 1 && IsShowing(L"Tarnwick Fernhold"));
  HWND window = FindWindowW(nullptr, L"Tarnwick Fernhold");
  RECT rect = {};
  GetWindowRect(window, &rect);
  CHECK(rect.left + rect.right == GetSystemMetrics(SM_CXSCREEN));
  CHECK(FindWindowExW(window, nullptr, nullptr, L"Version 4.0.235"));
  HideSplashUp();
  CHECK(!IsWindow(window));
}

}  // namespace

int main() {
  EachSetterWritesItsOwnField();
  EachStyleSetterMovesItsOwnBits();
  TextsAreStoredWholeOrNotAtAll();
  CopiesTakeEveryFieldAndKeepTheirOwnType();
  TheDispatchTableReachesTheLibrary();
  TheDispatchTableKeepsItsOrder();
  DeletingDestroysEveryElementAndFreesTheStorage<Impl>();
  DeletingDestroysEveryElementAndFreesTheStorage<Control>();
  TheSplashIsShownCentredAndHidden();
  return failures;
}
