#include "platform/ChildProcess.h"

#include <windows.h>

#include <algorithm>
#include <cwctype>

#include "platform/win32/WideText.h"

namespace tarnwick {

namespace {

// One argument as the C runtime's command-line reader takes it back: quoted when it holds a
// space, a tab or a quote (or is empty), with each quote and the backslashes before one
// escaped, so that it arrives as one argument, exactly as given.
std::wstring QuotedArgument(const std::wstring& argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        return argument;
    }
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted.push_back(c);
    }
    quoted.append(2 * backslashes, L'\\');
    quoted.push_back(L'"');
    return quoted;
}

bool SameName(std::wstring_view a, std::wstring_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](auto x, auto y) {
               return std::towupper(x) == std::towupper(y);
           });
}

// The child's environment block: ours, less the removed and replaced names (which Windows
// compares without case), plus the set ones; each entry ends with a zero, the block with
// another.
std::wstring ChildEnvironment(const ChildProcessRequest& request) {
    std::vector<std::wstring> dropped;
    for (const std::string& name : request.unsetVariables) {
        dropped.push_back(WideFromUtf8(name));
    }
    for (const auto& set : request.setVariables) {
        dropped.push_back(WideFromUtf8(set.first));
    }
    std::wstring block;
    wchar_t* ours = GetEnvironmentStringsW();
    for (const wchar_t* entry = ours; entry != nullptr && *entry != L'\0';) {
        const std::wstring_view text(entry);
        // Entries such as "=C:=C:\\" name a drive's folder and start with '='.
        const std::wstring_view name = text.substr(0, text.find(L'=', 1));
        if (std::none_of(dropped.begin(), dropped.end(),
                         [name](const std::wstring& d) { return SameName(name, d); })) {
            block.append(text).push_back(L'\0');
        }
        entry += text.size() + 1;
    }
    FreeEnvironmentStringsW(ours);
    for (const auto& [name, value] : request.setVariables) {
        block.append(WideFromUtf8(name + "=" + value)).push_back(L'\0');
    }
    block.push_back(L'\0');
    return block;
}

// A file the child writes its output to; the handle is inherited.
class OutputFile {
  public:
    explicit OutputFile(const std::filesystem::path& path) {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        handle = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    ~OutputFile() {
        if (handle != INVALID_HANDLE_VALUE) {
            CloseHandle(handle);
        }
    }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    HANDLE Get() const { return handle; }

  private:
    HANDLE handle = INVALID_HANDLE_VALUE;
};

std::string SystemMessage(DWORD code) {
    return "system error " + std::to_string(code);
}

}  // namespace

Expected<int> RunChildProcess(const ChildProcessRequest& request) {
    const std::string programName = request.program.string();
    std::wstring commandLine = QuotedArgument(request.program.wstring());
    for (const std::string& argument : request.arguments) {
        commandLine += L' ' + QuotedArgument(WideFromUtf8(argument));
    }
    std::wstring environment = ChildEnvironment(request);
    const OutputFile output(request.outputFile);
    const OutputFile errors(request.errorFile);
    if (output.Get() == INVALID_HANDLE_VALUE || errors.Get() == INVALID_HANDLE_VALUE) {
        return Fail("cannot make the output files for " + programName);
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = output.Get();
    startup.hStdError = errors.Get();
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(request.program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                        CREATE_UNICODE_ENVIRONMENT, environment.data(), nullptr, &startup,
                        &process)) {
        return Fail("cannot start " + programName + ": " + SystemMessage(GetLastError()));
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
}

}  // namespace tarnwick
