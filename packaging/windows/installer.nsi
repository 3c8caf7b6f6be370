; The Windows installer, in Greek. packaging/windows/build.sh runs it as
;   makensis -INPUTCHARSET UTF8 -DSOURCE=<project folder> -DBUILD=<build folder> -DOUTFILE=<setup.exe> installer.nsi
; with the build's defines (version, programs) and the file lists of the install tree beside it in BUILD.
; Installs for all users into Program Files; /S installs silently, the uninstaller's /S removes silently.
; A 64-bit installer for the 64-bit programs (Windows itself refuses it on a 32-bit system).
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "${BUILD}/installer-defines.nsh"
!include MUI2.nsh
!include WinVer.nsh
!include FileFunc.nsh

!define PRODUCT "Βρες το λάθος"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\vres-to-lathos"
!define ICON "${SOURCE}/assets/icon/vres-to-lathos.ico"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
; build.sh --sign: the uninstaller and the installer are signed as they are written.
!ifdef SIGN
    !uninstfinalize '"${SOURCE}/packaging/windows/sign.sh" "%1"'
    !finalize '"${SOURCE}/packaging/windows/sign.sh" "%1"'
!endif
; In Latin letters: Wine resolves a shortcut by its ANSI path, which loses Greek letters outside a Greek
; code page.
!define FOLDER "Vres to lathos"
InstallDir "$PROGRAMFILES64\${FOLDER}"
BrandingText "${PRODUCT} ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1032 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1032 "FileDescription" "Εγκατάσταση του «${PRODUCT}»"
VIAddVersionKey /LANG=1032 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1032 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1032 "CompanyName" "Η ομάδα του «${PRODUCT}»"
VIAddVersionKey /LANG=1032 "LegalCopyright" "© 2026 Η ομάδα του «${PRODUCT}», GPL-3.0-or-later"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!ifdef HAVE_vres_to_lathos_epimeleia
    !define MAZI "τα δείγματα μαθημάτων, την επιμέλεια μαθημάτων για τους δασκάλους και τον έλεγχο των αρχείων μαθημάτων"
!else
    !define MAZI "τα δείγματα μαθημάτων και τον έλεγχο των αρχείων μαθημάτων"
!endif
!define MUI_WELCOMEPAGE_TEXT "Θα εγκατασταθεί το «${PRODUCT}» ${VERSION}, μια άσκηση ορθογραφίας για τους μαθητές του Δημοτικού, μαζί με ${MAZI}.$\r$\n$\r$\nΠατήστε «Επόμενο» για να συνεχίσετε."
!define MUI_FINISHPAGE_TEXT "Το «${PRODUCT}» εγκαταστάθηκε. Θα το βρείτε στο μενού «Έναρξη», στον φάκελο «${PRODUCT}».$\r$\n$\r$\nΤα δείγματα μαθημάτων είναι στον φάκελο «lessons» της εγκατάστασης, μόνο για ανάγνωση· η «Επιμέλεια μαθημάτων» φτιάχνει για κάθε δάσκαλο τον φάκελο «Έγγραφα\Βρες το λάθος» με αντίγραφά τους, που μπορεί να αλλάξει."
; The side picture of the first and last pages (164 × 314), made by build.sh from the start picture.
!define MUI_WELCOMEFINISHPAGE_BITMAP "${BUILD}/side.bmp"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${BUILD}/side.bmp"
; The GPL asks for no acceptance: the page only shows it.
!define MUI_LICENSEPAGE_TEXT_TOP "Η άδεια του προγράμματος:"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Δεν χρειάζεται να αποδεχτείτε την άδεια για να εγκαταστήσετε ή να χρησιμοποιήσετε το πρόγραμμα. Πατήστε «Επόμενο» για να συνεχίσετε."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!define MUI_COMPONENTSPAGE_TEXT_TOP "Διαλέξτε αν θα μπει και συντόμευση στην επιφάνεια εργασίας. Πατήστε «Επόμενο» για να συνεχίσετε."
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${BUILD}/nsis-texts/adeia.txt"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; NSIS's own Greek strings, with the project's quotes «…» (nsis-texts.py).
!insertmacro MUI_LANGUAGEEX "${BUILD}/nsis-texts" "Greek"


Function un.onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

; A shortcut in the Start menu that starts a program in a folder: the drill in the installed sample
; lessons, so that its class chooser opens on them; the editor where no class files are, so that it
; opens on the teacher's own folder in Documents (the samples cannot be written).
!macro Syntomeysh NAME PROGRAM DESCRIPTION FOLDER
    SetOutPath "${FOLDER}"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\${NAME}.lnk" "$INSTDIR\${PROGRAM}" "" "$INSTDIR\${PROGRAM}" 0 \
        SW_SHOWNORMAL "" "${DESCRIPTION}"
!macroend

Section "${PRODUCT}" SEC_MAIN
    SectionIn RO
    SetOutPath "$INSTDIR"
    !include "${BUILD}/installer-files.nsh"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateDirectory "$SMPROGRAMS\${PRODUCT}"
    !insertmacro Syntomeysh "${PRODUCT}" "vres-to-lathos.exe" "Άσκηση ορθογραφίας: βρες τη λέξη που είναι γραμμένη λάθος" "$INSTDIR\lessons"
!ifdef HAVE_vres_to_lathos_epimeleia
    !insertmacro Syntomeysh "Επιμέλεια μαθημάτων" "vres-to-lathos-epimeleia.exe" "Γράψτε και διορθώστε αρχεία μαθημάτων" "$INSTDIR"
!endif
    SetOutPath "$INSTDIR"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Η ομάδα του «${PRODUCT}»"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vres-to-lathos.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${INSTALLED_KB}
SectionEnd

; For all users, like the Start-menu entries: the drill, which pupils start.
Section "Επιφάνεια εργασίας" SEC_DESKTOP
    SetOutPath "$INSTDIR\lessons"
    CreateShortcut "$DESKTOP\${PRODUCT}.lnk" "$INSTDIR\vres-to-lathos.exe" "" "$INSTDIR\vres-to-lathos.exe" 0 \
        SW_SHOWNORMAL "" "Άσκηση ορθογραφίας: βρες τη λέξη που είναι γραμμένη λάθος"
    SetOutPath "$INSTDIR"
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
    !insertmacro MUI_DESCRIPTION_TEXT ${SEC_MAIN} "Η άσκηση, ${MAZI}."
    !insertmacro MUI_DESCRIPTION_TEXT ${SEC_DESKTOP} "Συντόμευση της άσκησης στην επιφάνεια εργασίας όλων των χρηστών."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; The programs use functions of Windows 10 1607 (build 14393) and later: on an earlier Windows they
; would install and then not start. /NODESKTOP leaves the desktop shortcut out of a silent install.
Function .onInit
    SetRegView 64
    SetShellVarContext all
    ${IfNot} ${AtLeastWin10}
    ${OrIfNot} ${AtLeastBuild} 14393
        MessageBox MB_OK|MB_ICONSTOP "Το «${PRODUCT}» χρειάζεται Windows 10 (έκδοση 1607 ή νεότερη) ή Windows 11. Σε αυτόν τον υπολογιστή τα προγράμματά του δεν θα ξεκινούσαν, γι' αυτό δεν εγκαθίστανται." /SD IDOK
        SetErrorLevel 3
        Quit
    ${EndIf}
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/NODESKTOP" $1
    ${IfNot} ${Errors}
        SectionSetFlags ${SEC_DESKTOP} 0
    ${EndIf}
FunctionEnd

; Removes what the installer put there, file by file: a folder the teacher chose for the installation
; may hold other files, and those stay.
Section "Uninstall"
    Delete "$DESKTOP\${PRODUCT}.lnk"
    Delete "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk"
    Delete "$SMPROGRAMS\${PRODUCT}\Επιμέλεια μαθημάτων.lnk"
    RMDir "$SMPROGRAMS\${PRODUCT}"
    !include "${BUILD}/uninstaller-files.nsh"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    IfSilent 0 +2
        Call un.Katharisma
SectionEnd

; The uninstaller runs from a copy of itself in a folder of %TEMP%, which Windows would remove only at
; the next start: a hidden command removes that folder three seconds after this copy has ended (at
; the end of the section when silent, else when its window closes).
Function un.Katharisma
    ; Named from its parent folder, as "~nsu1.tmp" needs no quotes, which cmd /c may strip.
    ${If} "$EXEDIR" != "$INSTDIR"
        ${GetParent} "$EXEDIR" $R0
        ${GetFileName} "$EXEDIR" $R1
        SetOutPath "$R0"
        ExecShell "" "$SYSDIR\cmd.exe" '/d /c ping -n 4 127.0.0.1 >nul & rd /s /q $R1' SW_HIDE
    ${EndIf}
FunctionEnd

Function un.onGUIEnd
    Call un.Katharisma
FunctionEnd
