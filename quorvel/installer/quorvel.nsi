; The Windows setup program, built by scripts/build-win32-setup.sh, which
; defines:
;   VERSION  the program's version, four numbers (1.0.0.1)
;   LABEL    win32 or win64
;   STAGE    the folder of the files to install (the zip's)
;   FILES    a script of File lines installing each of them
;   UNFILES  a script of Delete lines removing each from $INSTDIR
;   ICON     the program's icon
;   OUTFILE  the setup program to write
; It installs for all users into Program Files (the 64-bit one for win64),
; with a Start-menu shortcut and an uninstaller registered with Windows;
; both run silently with /S. Installed over another version, it uninstalls
; that one first, so that no file of it stays behind.
Unicode true
!if ${LABEL} == win64
  Target amd64-unicode
!else
  Target x86-unicode
!endif
; Stored file times would be the build's; the installed files get the
; install's own.
SetDateSave off
SetCompressor /SOLID lzma

!define PRODUCT Quorvel
!define PUBLISHER "The Quorvel Project"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define UNINSTALLER "uninstall.exe"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
RequestExecutionLevel admin
; A 64-bit setup program's $PROGRAMFILES is the 64-bit folder.
InstallDir "$PROGRAMFILES\${PRODUCT}"
; Over an installed version, into its folder.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" InstallLocation
ShowInstDetails nevershow
ShowUninstDetails nevershow

LoadLanguageFile "${NSISDIR}\Contrib\Language files\SimpChinese.nlf"
LoadLanguageFile "${NSISDIR}\Contrib\Language files\English.nlf"
LicenseLangString licence ${LANG_SIMPCHINESE} "${STAGE}/LICENSE.txt"
LicenseLangString licence ${LANG_ENGLISH} "${STAGE}/LICENSE.txt"
LicenseData $(licence)

VIProductVersion ${VERSION}
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} ProductName "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} ProductVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} FileVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} CompanyName "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} LegalCopyright "© 2026 ${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} FileDescription "${PRODUCT} ${VERSION} (${LABEL}) setup"

Page license
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

!include FileFunc.nsh
!include LogicLib.nsh

; For all users: the shortcut in their common Start menu. Each setup program
; is native to its Windows (the 64-bit one a 64-bit program), so it reads
; and writes the registry's view of its own programs.
Function .onInit
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetShellVarContext all
FunctionEnd

Section
  ; Another version's own uninstaller removes exactly its files; run where
  ; it is (_?=), it is waited for and left there, and is removed after.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" InstallLocation
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\${UNINSTALLER}"
    ExecWait '"$0\${UNINSTALLER}" /S _?=$0'
    Delete "$0\${UNINSTALLER}"
    RMDir "$0"
  ${EndIf}

  SetOutPath "$INSTDIR"
  !include "${FILES}"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\quorvel.exe" "" "$INSTDIR\quorvel.exe" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayName "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayVersion "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" Publisher "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayIcon "$INSTDIR\quorvel.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" InstallLocation "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" UninstallString '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" QuietUninstallString '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegStr HKLM "${UNINSTALL_KEY}" URLInfoAbout "https://quorvel.org/"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" NoModify 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" NoRepair 1
  ; In KiB, as Windows reads it.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" EstimatedSize $0
SectionEnd

Section Uninstall
  !include "${UNFILES}"
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
