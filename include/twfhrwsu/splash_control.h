// The splash control classes, for hosts that use Microsoft's C++ ABI.
// Link with twfhrwsu.lib and, for the members marked so, with twsu.lib.
#pragma once

#include <windows.h>

#include "version_tag.h"

// The host, twfhrwsu.dll and twsu.dll share these objects, whatever packing the host prefers.
#pragma pack(push, 8)

/// The fields of a control. What they mean on screen is up to twsu.dll.
struct SplashUpSettings {
  void* libraryState;
  unsigned int bitmap;
  LOGFONTW textFont;
  unsigned long textColor;
  unsigned long progressColors[2];
  unsigned int textFormat;
  RECT staticTextRect;
  RECT progressTextRect;
  RECT progressBarRect;
  wchar_t staticText[256];
  wchar_t progressText[256];
  unsigned long showPeriod;
  unsigned long progressRange;
  unsigned short progressPos;
  HINSTANCE module;
  HINSTANCE resDll;
  HWND parent;
  wchar_t appTitle[121];
  _tagSVersionTag appVersion;
  wchar_t resDllName[261];
  _tagSVersionTag resDllVersion;
  unsigned long style;
};

/// The settings of one splash screen. It stores values unchecked, draws nothing and takes no lock.
/// A text that is null or too long for its field leaves the field empty; it is never cut short.
/// `delete` frees a control to the process heap, so a host whose `new` allocates elsewhere, as the
/// debug C runtime's does, has to keep controls on the stack or inside other objects.
class CSplashUpControl {
 public:
  CSplashUpControl();           ///< In twsu.dll, which chooses every initial value.
  virtual ~CSplashUpControl();  ///< In twsu.dll.

  /// Both copy every field, so the two controls share whatever twsu.dll holds for the source.
  CSplashUpControl(const CSplashUpControl& other);
  CSplashUpControl& operator=(const CSplashUpControl& other);

  /// 1 once twsu.dll has set the control up, else 0.
  unsigned char IsInitialized() const;

  /// The module in whose folder twsu.dll is sought first; null for the host's executable.
  HINSTANCE GetModule() const;
  void SetModule(HINSTANCE module);

  HWND GetParent() const;
  void SetParent(HWND parent);

  /// The title has at most 120 characters. The getters point into the control.
  const wchar_t* GetAppTitle() const;
  const _tagSVersionTag* GetAppVersion() const;
  void SetApp(const wchar_t* title, _tagSVersionTag& version);

  /// The resource library, by handle or by a name of at most 260 characters. Neither setter
  /// touches what the other stores. The name and version getters point into the control.
  HINSTANCE GetResDll() const;
  const wchar_t* GetResDllName() const;
  const _tagSVersionTag* GetResDllVersion() const;
  void SetResDll(HINSTANCE library);
  void SetResDll(const wchar_t* name, _tagSVersionTag& version);

  void SetBitmap(unsigned int bitmap);
  void SetTextFont(LOGFONTW& font);
  void SetTextColor(unsigned long color);
  void SetTextFormat(unsigned int format);
  void SetProgressColor(unsigned long first, unsigned long second);
  void SetStaticTextRect(RECT& rect);
  void SetProgressTextRect(RECT& rect);
  void SetProgressBarRect(RECT& rect);
  void SetStaticText(const wchar_t* text);    ///< At most 255 characters.
  void SetProgressText(const wchar_t* text);  ///< At most 255 characters.
  void SetProgressPos(unsigned short position);
  void SetProgressRange(unsigned short first, unsigned short second);
  void SetShowPeriod(unsigned long period);

  /// A non-zero argument sets the style bits shown, and zero clears them.
  unsigned long GetStyle() const;
  void SetFade(unsigned char on);                                ///< 0x0001 and 0x0002
  void SetCenter(unsigned char on);                              ///< 0x0004
  void SetHideOnClick(unsigned char on);                         ///< 0x0008
  void SetThread(unsigned char on);                              ///< 0x0100
  void ShowVersionInfo(unsigned char on);                        ///< 0x1000
  void ShowProgress(unsigned char first, unsigned char second);  ///< 0x2000, 0x4000
  void SetShadow(unsigned char on);                              ///< 0x8000

 protected:
  SplashUpSettings settings_;
};

/// A control that can show itself. The order of the virtual members is part of the interface.
class CSplashUpControlImpl : public CSplashUpControl {
 public:
  CSplashUpControlImpl();
  CSplashUpControlImpl(const CSplashUpControlImpl& other);
  CSplashUpControlImpl& operator=(const CSplashUpControlImpl& other);
  ~CSplashUpControlImpl() override;

  virtual unsigned char Validate() const;  ///< In twsu.dll.
  virtual unsigned char Show();            ///< In twsu.dll.
  virtual void Hide();                     ///< In twsu.dll.
};

#pragma pack(pop)
