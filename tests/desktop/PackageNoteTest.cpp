// The version record in the built program: its package note read straight from the ELF file, and
// as binutils' readelf shows it.
#include "tests/support/Process.h"

#include <gtest/gtest.h>

#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The value the note must hold byte for byte. It is compared in the raw section and in readelf's
// printout.
constexpr const char* kPayload =
    R"({"name":"ostrevel","version":"1.0.0.0","productVersion":"1.00","language":"en-US"})";
// The type value the note header must carry.
constexpr std::uint32_t kPackagingMetadata = 0xcafe1a7e;

// An unreadable path yields an empty vector, and the test asserts against that.
std::vector<char> readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The bound is written as size minus offset so that a huge offset cannot wrap past the check. For
// example, with 10 bytes, an offset of 8 and a 4-byte T, 2 < 4 and it throws. memcpy copies
// regardless of alignment.
template <typename T> T readAt(const std::vector<char>& bytes, std::size_t at) {
    T value{};
    if (at > bytes.size() || bytes.size() - at < sizeof value)
        throw std::out_of_range("read past the file's end");
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

struct Section {
    Elf64_Shdr header{};
    std::string name;
};

// This reads the file header and rejects anything that is not 64-bit ELF. It reads e_shnum section
// headers at e_shoff + i * e_shentsize, then resolves every name through the section whose index
// is e_shstrndx. No bytes are swapped, so the file's byte order must match the host's.
std::vector<Section> sections(const std::vector<char>& elf) {
    const auto file = readAt<Elf64_Ehdr>(elf, 0);
    if (std::memcmp(file.e_ident, ELFMAG, SELFMAG) != 0 || file.e_ident[EI_CLASS] != ELFCLASS64)
        throw std::runtime_error("not a 64-bit ELF file");
    std::vector<Section> out;
    for (std::size_t i = 0; i < file.e_shnum; ++i)
        out.push_back({readAt<Elf64_Shdr>(elf, file.e_shoff + i * file.e_shentsize), {}});
    // at() throws when e_shstrndx names no section read above.
    const Elf64_Shdr& names = out.at(file.e_shstrndx).header;
    for (auto& s : out) {
        const std::size_t at = names.sh_offset + s.header.sh_name;
        if (at >= elf.size()) throw std::out_of_range("a section name past the file's end");
        // strnlen stops at the file's end when a name has no closing zero.
        s.name = std::string(elf.data() + at, strnlen(elf.data() + at, elf.size() - at));
    }
    return out;
}

TEST(PackageNote, TheProgramCarriesItsNameVersionAndLanguage) {
    const auto elf = readFile(OSTREVEL_EXE);
    ASSERT_FALSE(elf.empty()) << OSTREVEL_EXE;
    const auto all = sections(elf);
    const auto note =
        std::find_if(all.begin(), all.end(), [](const Section& s) { return s.name == ".note.package"; });
    ASSERT_NE(note, all.end()) << "no .note.package section";
    const Elf64_Shdr& h = note->header;
    EXPECT_EQ(h.sh_type, static_cast<Elf64_Word>(SHT_NOTE));
    EXPECT_TRUE(h.sh_flags & SHF_ALLOC) << "the note is loaded with the program, so a core dump holds it too";
    EXPECT_EQ(h.sh_addralign, 4u);

    // One note: owner size, value size, type, then owner and value, each padded to 4 bytes.
    ASSERT_GE(h.sh_size, 12u);
    // The note header is three 4-byte words, so the owner starts 12 bytes into the section.
    const auto header = readAt<Elf64_Nhdr>(elf, h.sh_offset);
    EXPECT_EQ(header.n_type, kPackagingMetadata);
    ASSERT_EQ(header.n_namesz, 4u);
    // "FDO" plus its zero fills exactly 4 bytes, so the owner needs no padding and the value
    // starts at byte 16.
    EXPECT_EQ(std::string(elf.data() + h.sh_offset + 12, 4), std::string("FDO\0", 4));
    const std::size_t valueAt = h.sh_offset + 16;
    const std::string payload = kPayload;
    ASSERT_EQ(header.n_descsz, payload.size() + 1) << "the value's length counts its closing zero";
    ASSERT_LE(valueAt + header.n_descsz, h.sh_offset + h.sh_size);
    EXPECT_EQ(std::string(elf.data() + valueAt, header.n_descsz), payload + '\0');
    // The value is rounded up to 4 bytes; for example, an 85-byte value would take 88, giving a
    // 104-byte section.
    EXPECT_EQ(h.sh_size, 16 + (header.n_descsz + 3) / 4 * 4) << "one note, padded to 4 bytes";
    // Every byte between the value's end and the section's end must be zero.
    for (std::size_t at = valueAt + header.n_descsz; at < h.sh_offset + h.sh_size; ++at)
        EXPECT_EQ(elf[at], 0) << "padding at " << at;
}

// This checks readelf's section heading, its name for the type, and the printed value followed by
// a newline.
TEST(PackageNote, ReadelfShowsIt) {
    const auto out = testing_support::runCommand({"readelf", "-n", OSTREVEL_EXE});
    ASSERT_EQ(out.exitCode, 0) << out.text;
    EXPECT_NE(out.text.find("Displaying notes found in: .note.package"), std::string::npos) << out.text;
    EXPECT_NE(out.text.find("FDO_PACKAGING_METADATA"), std::string::npos) << out.text;
    EXPECT_NE(out.text.find(std::string("Packaging Metadata: ") + kPayload + "\n"), std::string::npos)
        << out.text;
}

} // namespace
