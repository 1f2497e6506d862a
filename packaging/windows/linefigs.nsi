; The 64-bit installer of linefigs for Windows, built by scripts/windows-package:
;   makensis -DVERSION=V -DSTAGE=FOLDER -DOUTFILE=FILE -DICON=ICO linefigs.nsi
; FOLDER holds what the zip holds; ICO is the programs' icon, which the
; installer and the uninstaller show too. A silent install is "setup.exe /S" (with
; /D=FOLDER last for another folder); a silent removal "uninstall.exe /S".
Unicode true
; The 64-bit stub: Program Files and the registry without WOW64 redirection.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

Name "linefigs"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$PROGRAMFILES64\linefigs"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\linefigs"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "linefigs"
  SetOutPath "$INSTDIR"
  File "${STAGE}\linefigs.exe"
  File "${STAGE}\linefigs.scr"
  File "${STAGE}\LICENSE.txt"
  File "${STAGE}\README.txt"
  SetOutPath "$INSTDIR\data"
  File "${STAGE}\data\str4.DAT"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  SetShellVarContext all
  CreateShortcut "$SMPROGRAMS\linefigs.lnk" "$INSTDIR\linefigs.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "linefigs"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "the linefigs authors"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\linefigs.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\linefigs.lnk"
  Delete "$INSTDIR\data\str4.DAT"
  RMDir "$INSTDIR\data"
  Delete "$INSTDIR\linefigs.exe"
  Delete "$INSTDIR\linefigs.scr"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
