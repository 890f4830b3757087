#include "platform/process.h"

#include <malloc.h>
#include <windows.h>

#include <climits>
#include <mutex>
#include <string_view>
#include <utility>

#include "platform/command_line_split.h"
#include "platform/file_system.h"

namespace platform {

namespace {

// The numbers endSignal() gives, those of the Linux signals for the same
// ending, so that a log line reads the same on both systems. Windows'
// <signal.h> has no SIGKILL and numbers SIGABRT otherwise.
constexpr int kBreakSignal = 2;       // SIGINT
constexpr int kIllegalSignal = 4;     // SIGILL
constexpr int kAbortSignal = 6;       // SIGABRT
constexpr int kArithmeticSignal = 8;  // SIGFPE
constexpr int kKillSignal = 9;        // SIGKILL
constexpr int kMemorySignal = 11;     // SIGSEGV

// The code terminate() ends a child with: the one a debugger's kill gives,
// which no program returns by itself, so endSignal() can tell our kill
// from an exit code the child chose.
constexpr DWORD kTerminatedCode = DBG_TERMINATE_PROCESS;

// The code with which a C++ exception that nothing caught ends a program
// built with the runtime of the system's own compiler (plug-ins may be).
constexpr DWORD kUncaughtCppException = 0xE06D7363;

int signalOf(DWORD code) {
  switch (code) {
    case STATUS_CONTROL_C_EXIT:
      return kBreakSignal;
    case kTerminatedCode:
      return kKillSignal;
    case STATUS_ACCESS_VIOLATION:
    case STATUS_IN_PAGE_ERROR:
    case STATUS_STACK_OVERFLOW:
    case STATUS_GUARD_PAGE_VIOLATION:
    case STATUS_DATATYPE_MISALIGNMENT:
    case STATUS_ARRAY_BOUNDS_EXCEEDED:
      return kMemorySignal;
    case STATUS_ILLEGAL_INSTRUCTION:
    case STATUS_PRIVILEGED_INSTRUCTION:
      return kIllegalSignal;
    case STATUS_FLOAT_DENORMAL_OPERAND:
    case STATUS_FLOAT_DIVIDE_BY_ZERO:
    case STATUS_FLOAT_INEXACT_RESULT:
    case STATUS_FLOAT_INVALID_OPERATION:
    case STATUS_FLOAT_OVERFLOW:
    case STATUS_FLOAT_STACK_CHECK:
    case STATUS_FLOAT_UNDERFLOW:
    case STATUS_FLOAT_MULTIPLE_FAULTS:
    case STATUS_FLOAT_MULTIPLE_TRAPS:
    case STATUS_INTEGER_DIVIDE_BY_ZERO:
    case STATUS_INTEGER_OVERFLOW:
      return kArithmeticSignal;
    case kUncaughtCppException:
      return kAbortSignal;
    default:
      break;
  }
  // Any other status of error severity that is not an application's own
  // (its customer bit clear) is the system ending the process: a fast
  // fail, a corrupt heap, a DLL that could not be loaded. Negative exit
  // codes a program returns itself (-2 is 0xFFFFFFFE) have that bit set.
  return (code & 0xE0000000) == 0xC0000000 ? kAbortSignal : 0;
}

// Narrow text as the wide functions take it. Every narrow name of ours is
// in the system's ANSI code page, as the C runtime hands us our arguments
// and as the file functions read names, so a name that opens a file also
// starts a program. False for text that code page cannot hold.
bool toWide(std::string_view text, std::wstring& wide) {
  wide.clear();
  if (text.empty()) return true;
  if (text.size() > INT_MAX) return false;
  int length = static_cast<int>(text.size());
  int size = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
  if (size <= 0) return false;
  wide.resize(static_cast<std::size_t>(size));
  return MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.data(), length, wide.data(),
                             size) == size;
}

// The child's C runtime reads the program name up to the first blank
// outside quotes and takes backslashes as they are, so the name is only
// put in quotes; a quote cannot be part of a Windows file name.
bool appendProgramName(std::string& line, const std::string& program) {
  if (program.find('"') != std::string::npos) return false;
  bool quote = program.empty() || program.find_first_of(" \t") != std::string::npos;
  if (quote) line.push_back('"');
  line += program;
  if (quote) line.push_back('"');
  return true;
}

// Appends `argument` so that the child's C runtime, and CommandLineToArgvW,
// read it back unchanged: in quotes when it holds a blank or a quote or is
// empty, a quote within as \", and backslashes doubled only where they
// come before a quote (elsewhere a backslash stands for itself).
void appendArgument(std::string& line, const std::string& argument) {
  if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos) {
    line += argument;
    return;
  }
  line.push_back('"');
  std::size_t backslashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    line.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    line.push_back(c);
  }
  line.append(2 * backslashes, '\\');  // the closing quote follows
  line.push_back('"');
}

bool isRelative(std::string_view path) {
  if (!path.empty() && (path[0] == '\\' || path[0] == '/')) return false;
  return !(path.size() >= 2 && path[1] == ':');
}

// A window program that joins a child's console to send it the break
// changes what the whole process is attached to for that time: no other
// break and no start may see it so.
std::mutex g_consoleLock;

// A child shares our console when there is one: the break reaches only
// processes attached to the sender's console.
bool hasConsole() {
  DWORD ids[1];
  return GetConsoleProcessList(ids, 1) != 0;
}

// The std handles of this process as inheritable copies, NULL where there
// is none (a window program may have none at all).
void duplicateStandardHandles(HANDLE (&copies)[3]) {
  const DWORD which[3] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  HANDLE self = GetCurrentProcess();
  for (int i = 0; i < 3; ++i) {
    copies[i] = nullptr;
    HANDLE own = GetStdHandle(which[i]);
    if (own == nullptr || own == INVALID_HANDLE_VALUE) continue;
    if (!DuplicateHandle(self, own, self, &copies[i], 0, TRUE, DUPLICATE_SAME_ACCESS)) {
      copies[i] = nullptr;
    }
  }
}

// What start() hands to CreateProcessW: the child's standard handles, and
// the list that lets the child inherit those and no other handle of ours,
// even one another thread made inheritable for its own child at the time.
class StartupHandles {
 public:
  StartupHandles() = default;
  ~StartupHandles() {
    if (listReady_) DeleteProcThreadAttributeList(list());
    for (HANDLE handle : owned_) CloseHandle(handle);
  }
  StartupHandles(const StartupHandles&) = delete;
  StartupHandles& operator=(const StartupHandles&) = delete;

  bool prepare(StandardFiles standardFiles) {
    HANDLE standard[3] = {};
    if (standardFiles == StandardFiles::Null) {
      SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
      HANDLE null =
          CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      &inheritable, OPEN_EXISTING, 0, nullptr);
      if (null == INVALID_HANDLE_VALUE) return false;
      owned_.push_back(null);
      standard[0] = standard[1] = standard[2] = null;
    } else {
      duplicateStandardHandles(standard);
      for (HANDLE handle : standard) {
        if (handle != nullptr) owned_.push_back(handle);
      }
    }
    info_.StartupInfo.cb = sizeof(info_);
    // Nothing to hand on: the child gets what a new process gets.
    if (owned_.empty()) return true;
    info_.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    info_.StartupInfo.hStdInput = standard[0];
    info_.StartupInfo.hStdOutput = standard[1];
    info_.StartupInfo.hStdError = standard[2];

    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    listBuffer_.resize(size);
    if (!InitializeProcThreadAttributeList(list(), 1, 0, &size)) return false;
    listReady_ = true;
    if (!UpdateProcThreadAttribute(list(), 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, owned_.data(),
                                   owned_.size() * sizeof(HANDLE), nullptr, nullptr)) {
      return false;
    }
    info_.lpAttributeList = list();
    return true;
  }

  bool inheritsHandles() const { return !owned_.empty(); }
  STARTUPINFOEXW& info() { return info_; }

 private:
  LPPROC_THREAD_ATTRIBUTE_LIST list() {
    return reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(listBuffer_.data());
  }

  STARTUPINFOEXW info_{};
  std::vector<HANDLE> owned_;
  std::vector<char> listBuffer_;
  bool listReady_ = false;
};

}  // namespace

int currentProcessId() { return static_cast<int>(::GetCurrentProcessId()); }

// Nothing to restart for: the C runtime's heap has no setting for large
// pages, and they need the "lock pages in memory" right besides, which
// only an administrator grants.
void useLargeHeapPages(char**) {}

// The C runtime's counterpart of malloc_trim: its heap compacts its free
// blocks and gives what it can back to the system.
void releaseFreeMemory() { _heapmin(); }

std::vector<std::string> splitCommandLine(const std::string& commandLine) {
  return splitQuotedCommandLine(commandLine, false);
}

std::string programFile(const std::string& path) {
  if (path.empty() || fileExists(path)) return path;
  std::size_t nameStart = path.find_last_of("\\/:");
  nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
  if (path.find('.', nameStart) != std::string::npos) return path;
  // CreateProcessW adds no extension when it is given the program's path.
  std::string withExe = path + ".exe";
  return fileExists(withExe) ? withExe : path;
}

void ChildProcess::release() {
  // A Windows process leaves nothing to collect: closing our handle is all.
  if (handle_ != kNoHandle) CloseHandle(reinterpret_cast<HANDLE>(handle_));
  pid_ = -1;
  handle_ = kNoHandle;
}

bool ChildProcess::start(const std::vector<std::string>& arguments,
                         const std::string& workingFolder, StandardFiles standardFiles) {
  if (arguments.empty()) return false;
  std::string line;
  if (!appendProgramName(line, arguments[0])) return false;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    line.push_back(' ');
    appendArgument(line, arguments[i]);
  }
  std::wstring commandLine;
  std::wstring program;
  if (!toWide(line, commandLine) || !toWide(arguments[0], program)) return false;

  // As on Linux, where the child changes folder before it loads the
  // program, a relative program path is taken from the working folder.
  std::wstring folder;
  if (!workingFolder.empty()) {
    std::wstring given;
    if (!toWide(workingFolder, given)) return false;
    DWORD size = GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
    if (size == 0) return false;
    folder.resize(size);
    size = GetFullPathNameW(given.c_str(), size, folder.data(), nullptr);
    if (size == 0 || size >= folder.size()) return false;
    folder.resize(size);
    if (isRelative(arguments[0])) {
      wchar_t last = folder.back();
      program = folder + (last == L'\\' || last == L'/' ? L"" : L"\\") + program;
    }
  }

  StartupHandles handles;
  if (!handles.prepare(standardFiles)) return false;
  DWORD flags = CREATE_NEW_PROCESS_GROUP;
  if (handles.inheritsHandles()) flags |= EXTENDED_STARTUPINFO_PRESENT;
  PROCESS_INFORMATION started{};
  {
    std::lock_guard<std::mutex> lock(g_consoleLock);
    // A console program started from a window program would otherwise open
    // a console window of its own.
    if (!hasConsole()) flags |= CREATE_NO_WINDOW;
    // CreateProcessW may write into the command line, hence data().
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr,
                        handles.inheritsHandles() ? TRUE : FALSE, flags, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &handles.info().StartupInfo,
                        &started)) {
      return false;
    }
  }
  CloseHandle(started.hThread);
  release();
  pid_ = static_cast<int>(started.dwProcessId);
  handle_ = reinterpret_cast<std::intptr_t>(started.hProcess);
  ended_ = false;
  exitCode_ = 0;
  endSignal_ = 0;
  return true;
}

bool ChildProcess::reap(bool block) {
  if (handle_ == kNoHandle) return false;
  HANDLE process = reinterpret_cast<HANDLE>(handle_);
  if (WaitForSingleObject(process, block ? INFINITE : 0) != WAIT_OBJECT_0) return false;
  DWORD code = 0;
  if (!GetExitCodeProcess(process, &code)) return false;
  ended_ = true;
  exitCode_ = static_cast<int>(code);
  endSignal_ = signalOf(code);
  return true;
}

bool ChildProcess::waitFor(long milliseconds) {
  if (pid_ <= 0 || handle_ == kNoHandle) return false;
  if (ended_) return true;
  if (milliseconds < 0) return reap(true);
  // long has 32 bits here: the longest time stays below INFINITE.
  if (WaitForSingleObject(reinterpret_cast<HANDLE>(handle_), static_cast<DWORD>(milliseconds)) !=
      WAIT_OBJECT_0) {
    return false;
  }
  return reap(false);
}

bool ChildProcess::sendBreakToGroup() {
  if (pid_ <= 0) return false;
  DWORD group = static_cast<DWORD>(pid_);
  std::lock_guard<std::mutex> lock(g_consoleLock);
  const DWORD which[3] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  HANDLE own[3];
  for (int i = 0; i < 3; ++i) own[i] = GetStdHandle(which[i]);
  // A process without a console joins the child's for as long as the
  // sending takes; the event goes to the child's group only, not to us.
  // The system refuses the joining when we have a console, which the
  // child then shares.
  if (!AttachConsole(group)) {
    return GetLastError() == ERROR_ACCESS_DENIED &&
           GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, group) != 0;
  }
  bool sent = GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, group) != 0;
  FreeConsole();
  // Joining may have pointed the std handles at the console, gone now.
  for (int i = 0; i < 3; ++i) SetStdHandle(which[i], own[i]);
  return sent;
}

bool ChildProcess::terminate() {
  // The system may still report success for a process that has ended.
  return handle_ != kNoHandle && !ended_ &&
         TerminateProcess(reinterpret_cast<HANDLE>(handle_), kTerminatedCode) != 0;
}

}  // namespace platform
