#pragma once
// The session record that the kit and the door share for the whole run. Its
// fields keep their documented order and meanings: texts are CP437 bytes,
// "single" fields are floats holding whole numbers unless said otherwise,
// BBS toggles are -1 (on) and 0 (off), the kit's own switches 1 and 0.

#include <cstdint>
#include <string>

#include "kit/base/fixed_text.h"

namespace kit {

// The caller data that drop files carry and the writers give back.
struct CallerInfo {
    FixedText<24> City;
    FixedText<12> Password;
    FixedText<13> DataPhone;
    FixedText<13> HomePhone;
    FixedText<20> LastDateOn;
    FixedText<5> LastTimeOn;  // filled by no reader
    FixedText<1> ExpertFlag;  // "Y" expert, "N" novice
    FixedText<5> Protocol;
    FixedText<10> CallInfoText21;
    std::int32_t SecurityLevel = 0;
    std::int16_t TimesOn = 0;
    std::int16_t PageLength = 0;
    std::int16_t Uploads = 0;
    std::int16_t Downloads = 0;
    double BytesLeft = 0;  // filled by no reader
    std::int16_t CallInfoNumber9 = 0;
    FixedText<20> ExpirationDate;  // filled by no reader
    FixedText<50> Conferences;
    double DownloadBytes = 0;
    double UploadBytes = 0;  // filled by no reader
    FixedText<5> CallClock;
    std::int16_t ConferenceNumber = 0;
    std::int32_t MessageMark = 0;
    std::int16_t CallInfoNumber13 = 0;
    double CallInfoDouble14 = 0;
    std::int16_t CallInfoNumber24 = 0;
    double ByteLimit = 0;
    FixedText<10> DoorSysText25;
    // The caller's alias where the drop file gives one (DOOR.SYS line 36,
    // DOOR32.SYS line 7), empty otherwise.
    std::string Alias;
};

struct DoorSession {
    std::string InputLine;
    std::string DropFilePath;
    std::string BoardName;
    std::string SysopName;
    std::string UserName;
    std::int32_t BaudRate = 0;  // 1 = local call, no serial port
    float MinutesAllowed = 0;
    std::string ComPortName;
    std::string DoorName;
    std::string DoorVersion;
    float GraphicsMode = 0;  // 0 plain, 1 ANSI, 2 AVATAR
    std::string LogonTime;
    std::string ServiceCommand;
    std::string ServiceArgument;
    std::string ServiceResult;
    float SessionDeadline = 0;  // minute of the day, plus any minutes past midnight
    float InputColour = 0;
    float BackColour = 0;
    std::string GoodbyeLine1;
    std::string GoodbyeLine2;
    std::string UserFirstName;
    float MinutesLeft = 0;
    float RemoteOnly = 0;
    std::string TimeCheckGate;
    float PageBell = 0;
    float CallerAlarm = 0;
    float SysopNext = 0;
    float SysopExitAfter = 0;
    float UserRecordNumber = 0;
    float NetworkMode = 0;
    std::string AllowedKeys;
    float ScreenDisplay = 0;
    float PrinterOn = 0;
    float BusyFileMade = 0;
    std::string ScrollUpKey;
    std::string ScrollDownKey;
    float DataBits = 0;
    std::string BusyFilePath;
    float TimeCredit = 0;
    std::string SysopFirstName;
    std::string SysopLastName;
    float ComPort = 0;
    float ForeColour = 0;
    float NonStop = 0;
    float GoodbyeColour1 = 0;
    float GoodbyeColour2 = 0;
    std::string FileNotFoundText;
    std::string DropFileKind;
    float LastTimeWarning = 0;
    float NodeNumber = 0;
    float CentreColumn = 0;
    float BlinkNext = 0;
    std::string SysopAwayText;
    std::int16_t LocalWindow = 0;
    std::string PagingText;
    std::string AllKeys;
    float InactivitySeconds = 0;
    std::string EchoMask;
    std::string ScrollHelpText;
    std::string NumberHelpText;
    float CarrierLost = 0;
    std::uint16_t VideoSegment = 0;  // B000 or B800 hex, kept for the screen save
    float NoAbortDisplay = 0;
    float LinesShown = 0;
    float PageMode = 0;
    std::int32_t LockedRate = 0;
    CallerInfo Caller;
};

// The characters with codes 1 to 255 in ascending order.
std::string AllKeysText();

}  // namespace kit
