// Reads a program's version block and prints what the app would read: the version texts and the fixed version.
// Usage: version_check <program> ; exit code 0 when the block can be read.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Utf8(const wchar_t* wide)
{
    // The length of -1 makes the conversion run through the terminating null, so the returned
    // string ends at that null.
    char text[512] = {};
    ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, text, sizeof text, nullptr, nullptr);
    return text;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    // A missing argument gives 2, which keeps it apart from 1, the code for a version block that
    // can't be read.
    if (argc < 2)
        return 2;
    DWORD handle = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(argv[1], &handle);
    if (!size)
        return 1;
    std::vector<BYTE> block(size);
    if (!::GetFileVersionInfoW(argv[1], 0, size, block.data()))
        return 1;

    // VerQueryValueW returns pointers into block, so nothing here is freed and block must outlive
    // every use of them.
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (!::VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) || !fixed)
        return 1;
    // Each version is two DWORDs holding two 16-bit parts, high word first: 0x00010002 and
    // 0x00030004 print as 1.2.3.4.
    std::printf("{\"fixed\":\"%u.%u.%u.%u\",\"product_fixed\":\"%u.%u.%u.%u\"", HIWORD(fixed->dwFileVersionMS),
                LOWORD(fixed->dwFileVersionMS), HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS),
                HIWORD(fixed->dwProductVersionMS), LOWORD(fixed->dwProductVersionMS), HIWORD(fixed->dwProductVersionLS),
                LOWORD(fixed->dwProductVersionLS));

    // Mirrors one entry of the Translation array, so the order and size of both fields must stay.
    struct Translation
    {
        WORD language;
        WORD codePage;
    };
    Translation* translations = nullptr;
    if (!::VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations),
                          &length) ||
        length < sizeof(Translation))
        return 1;
    for (const wchar_t* name : {L"ProductVersion", L"FileVersion", L"ProductName", L"FileDescription", L"InternalName",
                                L"OriginalFilename"}) {
        wchar_t path[128];
        // Only the first translation is used: language 0x0409 with code page 0x04b0 gives
        // \StringFileInfo\040904b0\ProductVersion.
        std::swprintf(path, 128, L"\\StringFileInfo\\%04x%04x\\%ls", translations->language, translations->codePage,
                      name);
        wchar_t* value = nullptr;
        // Every name is required; the first one missing ends the run with 1.
        if (!::VerQueryValueW(block.data(), path, reinterpret_cast<void**>(&value), &length) || !value)
            return 1;
        std::printf(",\"%s\":\"%s\"", Utf8(name).c_str(), Utf8(value).c_str());
    }
    std::printf("}\n");
    return 0;
}
