; The Windows installer. It installs for the user who runs it, with no
; administrator rights asked for, or for every user of the machine when it is
; run as an administrator; /CurrentUser or /AllUsers on its command line
; chooses instead. It puts the program in its folder with its README and
; licence, a shortcut in the Start menu and an entry in the system's list of
; installed programs, and its uninstaller takes away all of them.
;
;   makensis -INPUTCHARSET UTF8 -DVERSION=2.6 -DFILES=<folder> -DICON=<.ico>
;            -DOUTFILE=<setup.exe> Setup.nsi
; where the folder holds KobbletSimp.exe, README.txt and LICENSE.txt.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true
ManifestSupportedOS all

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!define PRODUCT "Kobblet"
!define PUBLISHER "the Kobblet developers"
!define PROGRAM "KobbletSimp.exe"
!define UNINSTALLER "Uninstall.exe"
!define SHORTCUT "$SMPROGRAMS\Kobblet.lnk"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kobblet"

Name "Kobblet(简洁版) ${VERSION}"
OutFile "${OUTFILE}"
BrandingText "Kobblet ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION}.0.0"
VIFileVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1033 "ProductName" "Kobblet"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (c) 2026 ${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "Kobblet ${VERSION} setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAM}"
!insertmacro MUI_PAGE_LICENSE "${FILES}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "English"

LangString NeedsAdministrator ${LANG_SIMPCHINESE} "为所有用户安装需要管理员权限。"
LangString NeedsAdministrator ${LANG_ENGLISH} "Installing for every user needs administrator rights."

Var AllUsers

; For every user when asked (/AllUsers) or when run as an administrator, for
; the user alone when asked (/CurrentUser) or otherwise. An uninstaller is
; told which by the command its entry in the list of programs gives.
!macro ChooseWhoFor UN
Function ${UN}ChooseWhoFor
    UserInfo::GetAccountType
    Pop $0
    StrCpy $AllUsers 0
    ${If} $0 == "Admin"
        StrCpy $AllUsers 1
    ${EndIf}
    ${GetParameters} $1
    ClearErrors
    ${GetOptions} $1 "/AllUsers" $2
    ${IfNot} ${Errors}
        ${If} $0 != "Admin"
            MessageBox MB_ICONSTOP "$(NeedsAdministrator)" /SD IDOK
            SetErrorLevel 740 ; ERROR_ELEVATION_REQUIRED
            Quit
        ${EndIf}
        StrCpy $AllUsers 1
    ${EndIf}
    ClearErrors
    ${GetOptions} $1 "/CurrentUser" $2
    ${IfNot} ${Errors}
        StrCpy $AllUsers 0
    ${EndIf}
    ${If} $AllUsers == 1
        SetShellVarContext all
    ${Else}
        SetShellVarContext current
    ${EndIf}
FunctionEnd
!macroend
!insertmacro ChooseWhoFor ""
!insertmacro ChooseWhoFor "un."

Function .onInit
    Call ChooseWhoFor
    ; A folder given with /D= stands.
    ${If} $INSTDIR == ""
        ${If} $AllUsers == 1
            StrCpy $INSTDIR "$PROGRAMFILES64\Kobblet"
        ${Else}
            StrCpy $INSTDIR "$LOCALAPPDATA\Programs\Kobblet"
        ${EndIf}
    ${EndIf}
FunctionEnd

Function un.onInit
    Call un.ChooseWhoFor
FunctionEnd

Section
    SetOutPath "$INSTDIR"
    ; The files keep no time of the build, so that two builds of one commit
    ; are the same installer; installed, they take the time of the install.
    SetDateSave off
    File "${FILES}\${PROGRAM}"
    File "${FILES}\README.txt"
    File "${FILES}\LICENSE.txt"
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"
    CreateShortcut "${SHORTCUT}" "$INSTDIR\${PROGRAM}" "" "$INSTDIR\${PROGRAM}" 0

    ; The entry in the list of installed programs, under the user's or the
    ; machine's keys as SetShellVarContext chose (SHCTX).
    ${If} $AllUsers == 1
        StrCpy $0 "/AllUsers"
    ${Else}
        StrCpy $0 "/CurrentUser"
    ${EndIf}
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Kobblet(简洁版)"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM},0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}" $0'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" $0 /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $1 $2 $3
    IntFmt $1 "0x%08X" $1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" "$1"
SectionEnd

Section "Uninstall"
    Delete "${SHORTCUT}"
    Delete "$INSTDIR\${PROGRAM}"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\${UNINSTALLER}"
    RMDir "$INSTDIR"
    ; The user's folder of programs, when the game was the only one in it.
    ${If} $AllUsers == 0
        RMDir "$LOCALAPPDATA\Programs"
    ${EndIf}
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
