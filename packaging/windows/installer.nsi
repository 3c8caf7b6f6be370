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

!define PRODUCT "Βρες το λάθος"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\vres-to-lathos"
!define ICON "${SOURCE}/assets/icon/vres-to-lathos.ico"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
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
!define MUI_FINISHPAGE_TEXT "Το «${PRODUCT}» εγκαταστάθηκε. Θα το βρείτε στο μενού «Έναρξη», στον φάκελο «${PRODUCT}».$\r$\n$\r$\nΤα δείγματα μαθημάτων είναι στον φάκελο «lessons» της εγκατάστασης."
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Greek"

Function .onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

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

Section "${PRODUCT}"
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

; Removes what the installer put there, file by file: a folder the teacher chose for the installation
; may hold other files, and those stay.
Section "Uninstall"
    Delete "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk"
    Delete "$SMPROGRAMS\${PRODUCT}\Επιμέλεια μαθημάτων.lnk"
    RMDir "$SMPROGRAMS\${PRODUCT}"
    !include "${BUILD}/uninstaller-files.nsh"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
