; The Windows installer, kelvra-<version>-setup.exe. `cmake --build build-win
; --target installer` stages the package into STAGE and runs makensis:
;   makensis -DVERSION=1.0.0 -DSTAGE=<folder> -DOUTFILE=<file> installer.nsi
;
; It installs the programs into Program Files and makes a store in a folder
; the user chooses (default C:\KelvraStore) from the demo store. The
; programs work on the store they stand in, so the store gets its own copy
; of the engine, the window programs, the check and status programs and the
; plug-ins, and each sub-driver goes into the work folder subdrivs.cfg names
; for it. A folder that already holds a store keeps its files: only the
; programs in it are renewed.
;
; Silent:   kelvra-1.0.0-setup.exe /S [/STORE=C:\Shop\Store] [/D=C:\Programs\Kelvra]
;           (/D last, as NSIS wants it)
;           uninstall.exe /S (in the program folder)
; The uninstaller removes the programs, also the copies in the store, the
; Start menu entries and the registry entries, and keeps the store's data.

; A 64-bit installer: the programs are 64-bit, and it runs where they run.
Target amd64-unicode
!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "x64.nsh"

!define PRODUCT "Kelvra"
!define REGKEY "Software\Kelvra"
!define UNINSTKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kelvra"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Kelvra"
InstallDirRegKey HKLM "${REGKEY}" "InstallDir"
RequestExecutionLevel admin
SetCompressor /SOLID lzma

Var StoreDir

!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_PAGE_HEADER_TEXT "Store folder"
!define MUI_PAGE_HEADER_SUBTEXT "Choose the folder of the shop's store."
!define MUI_DIRECTORYPAGE_TEXT_TOP "The store holds the shop's departments, scales, texts and definitions, and a copy of the programs that work on it. A new store is made from the demo store; a folder that already holds a store keeps its files and gets the new programs."
!define MUI_DIRECTORYPAGE_TEXT_DESTINATION "Store folder"
!define MUI_DIRECTORYPAGE_VARIABLE $StoreDir
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; The programs a store holds beside its files, and the sub-drivers in the
; demo store's work folders.
!macro STORE_PROGRAMS _action
  !insertmacro ${_action} "kelvra.exe"
  !insertmacro ${_action} "kelvra-check.exe"
  !insertmacro ${_action} "kelvra-status.exe"
  !insertmacro ${_action} "VexoGui.exe"
  !insertmacro ${_action} "KelvraInd.exe"
  !insertmacro ${_action} "listpad26.exe"
  !insertmacro ${_action} "listpad13.exe"
  !insertmacro ${_action} "hourfill.exe"
  !insertmacro ${_action} "tagfill.exe"
  !insertmacro ${_action} "tagdept.exe"
!macroend
!macro STORE_SUBDRIVERS _action
  !insertmacro ${_action} "net" "skapeth.exe"
  !insertmacro ${_action} "lq30" "lq30com.exe"
  !insertmacro ${_action} "skapc" "skapcom.exe"
!macroend

; The program folder's own programs beside those.
!macro OTHER_PROGRAMS _action
  !insertmacro ${_action} "skapeth.exe"
  !insertmacro ${_action} "lq30com.exe"
  !insertmacro ${_action} "skapcom.exe"
  !insertmacro ${_action} "netscale.exe"
!macroend

!macro COPY_PROGRAM _file
  CopyFiles /SILENT "$INSTDIR\${_file}" "$StoreDir"
!macroend
!macro COPY_SUBDRIVER _folder _file
  CreateDirectory "$StoreDir\subdrivers\${_folder}"
  CopyFiles /SILENT "$INSTDIR\${_file}" "$StoreDir\subdrivers\${_folder}"
!macroend
!macro REMOVE_PROGRAM _file
  Delete "$StoreDir\${_file}"
!macroend
!macro REMOVE_SUBDRIVER _folder _file
  Delete "$StoreDir\subdrivers\${_folder}\${_file}"
!macroend
!macro REMOVE_INSTALLED _file
  Delete "$INSTDIR\${_file}"
!macroend

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP "Kelvra needs 64-bit Windows." /SD IDOK
    Abort
  ${EndIf}
  SetRegView 64
  ReadRegStr $StoreDir HKLM "${REGKEY}" "Store"
  ${If} $StoreDir == ""
    StrCpy $StoreDir "C:\KelvraStore"
  ${EndIf}
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/STORE=" $R1
  ${IfNot} ${Errors}
    StrCpy $StoreDir $R1
  ${EndIf}
FunctionEnd

Section "Kelvra"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; A folder with a store's main configuration is a store: its files stay.
  ${IfNot} ${FileExists} "$StoreDir\config.cfg"
    CreateDirectory "$StoreDir"
    CopyFiles /SILENT "$INSTDIR\demo-store\*.*" "$StoreDir"
  ${EndIf}
  !insertmacro STORE_PROGRAMS COPY_PROGRAM
  !insertmacro STORE_SUBDRIVERS COPY_SUBDRIVER

  ; The Start menu entries start in the store, the programs' own folder.
  CreateDirectory "$SMPROGRAMS\Kelvra"
  SetOutPath "$StoreDir"
  CreateShortCut "$SMPROGRAMS\Kelvra\VexoGui.lnk" "$StoreDir\VexoGui.exe"
  CreateShortCut "$SMPROGRAMS\Kelvra\KelvraInd.lnk" "$StoreDir\KelvraInd.exe"
  SetOutPath "$INSTDIR"
  CreateShortCut "$SMPROGRAMS\Kelvra\Manuals.lnk" "$INSTDIR\docs"
  CreateShortCut "$SMPROGRAMS\Kelvra\Uninstall.lnk" "$INSTDIR\uninstall.exe"

  SetRegView 64
  WriteRegStr HKLM "${REGKEY}" "InstallDir" "$INSTDIR"
  WriteRegStr HKLM "${REGKEY}" "Store" "$StoreDir"
  WriteRegStr HKLM "${UNINSTKEY}" "DisplayName" "${PRODUCT} ${VERSION}"
  WriteRegStr HKLM "${UNINSTKEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTKEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTKEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegStr HKLM "${UNINSTKEY}" "InstallLocation" "$INSTDIR"
  WriteRegDWORD HKLM "${UNINSTKEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTKEY}" "NoRepair" 1
SectionEnd

Function un.onInit
  SetRegView 64
  ReadRegStr $StoreDir HKLM "${REGKEY}" "Store"
FunctionEnd

Section "Uninstall"
  SetShellVarContext all
  ${If} $StoreDir != ""
    !insertmacro STORE_PROGRAMS REMOVE_PROGRAM
    !insertmacro STORE_SUBDRIVERS REMOVE_SUBDRIVER
  ${EndIf}
  RMDir /r "$SMPROGRAMS\Kelvra"
  ; Only what the installer put there goes, so a program folder chosen
  ; badly (C:\, say) loses nothing else.
  !insertmacro STORE_PROGRAMS REMOVE_INSTALLED
  !insertmacro OTHER_PROGRAMS REMOVE_INSTALLED
  Delete "$INSTDIR\README.txt"
  RMDir /r "$INSTDIR\demo-store"
  RMDir /r "$INSTDIR\docs"
  Delete "$INSTDIR\uninstall.exe"
  ; The folder we are in is removed once we have left it.
  SetOutPath "$TEMP"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTKEY}"
  DeleteRegKey HKLM "${REGKEY}"
SectionEnd
