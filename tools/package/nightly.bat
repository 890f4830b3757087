@echo off
rem The back office's nightly job, as an example: runs the engine in the
rem store and ends with its exit code (0: every command reached its scale).
rem   nightly.bat [STORE-FOLDER]        default C:\KelvraStore
rem The back office writes input.txt into the store before this runs. The
rem Task Scheduler can start it every night at 2:00 as the system account:
rem   schtasks /create /tn "Kelvra nightly" /sc daily /st 02:00 /ru SYSTEM /tr "C:\KelvraStore\nightly.bat"
setlocal
set STORE=C:\KelvraStore
if not "%~1"=="" set STORE=%~1
if not exist "%STORE%\config.cfg" (
  echo %STORE% holds no store>&2
  exit /b 1
)
cd /d "%STORE%"
kelvra.exe -i input.txt -o output.txt -l log.txt -p progress.txt
set CODE=%ERRORLEVEL%
if not "%CODE%"=="0" (
  echo %DATE% %TIME% kelvra ended with exit code %CODE%, see log.txt>>nightly-failures.txt
  rem What did not reach each scale, for whoever reads the failures.
  kelvra-status.exe>>nightly-failures.txt
)
exit /b %CODE%
