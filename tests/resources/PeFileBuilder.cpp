#include "PeFileBuilder.h"

#include "LittleEndian.h"

#include <algorithm>
#include <tuple>

namespace {

using platform::res::ResourceId;

constexpr std::uint32_t kHighBit = 0x80000000;
constexpr std::size_t kHeadersSize = 0x400; // where the section's bytes start in the file
constexpr std::uint32_t kSectionAlignment = 0x1000;

bool SortsBefore(const ResourceId& a, const ResourceId& b) {
    return std::make_tuple(a.isOrdinal, a.ordinal, a.name) <
           std::make_tuple(b.isOrdinal, b.ordinal, b.name);
}

struct Node {
    ResourceId id;
    std::uint16_t language = 0;
    const Bytes* data = nullptr;
    std::vector<Node> children;
};

Node& Child(Node& parent, const ResourceId& id) {
    for (Node& child : parent.children) {
        if (child.id == id)
            return child;
    }
    parent.children.push_back(Node{id, 0, nullptr, {}});
    return parent.children.back();
}

void Sort(Node& node) {
    std::sort(node.children.begin(), node.children.end(), [](const Node& a, const Node& b) {
        return a.data ? a.language < b.language : SortsBefore(a.id, b.id);
    });
    for (Node& child : node.children)
        Sort(child);
}

// Lays out every table before any name, data entry or data, patching each
// entry once its target's place is known.
class DirectoryWriter {
  public:
    Bytes Write(const Node& root) {
        Table(root);
        // Each subtable adds its own children's tables behind the others:
        // an index, as a range-for's iterators would go stale.
        // NOLINTNEXTLINE(modernize-loop-convert)
        for (std::size_t i = 0; i < tables_.size(); ++i)
            Subtables(tables_[i]);
        for (const Pending& pending : names_)
            Name(pending);
        for (const Pending& pending : leaves_)
            Set32(out_, pending.entry + 4, DataEntry(*pending.node));
        for (const auto& [entry, data] : data_) {
            while (out_.size() % 4)
                out_.push_back(0);
            Set32(out_, entry, kDirectoryAddress + static_cast<std::uint32_t>(out_.size()));
            out_.insert(out_.end(), data->begin(), data->end());
        }
        while (out_.size() % 4)
            out_.push_back(0);
        return out_;
    }

  private:
    struct Pending {
        const Node* node;
        std::size_t entry; // offset of the node's 8-byte entry in its parent's table
    };

    std::uint32_t Table(const Node& node) {
        const auto at = static_cast<std::uint32_t>(out_.size());
        const auto named = std::count_if(node.children.begin(), node.children.end(),
                                         [](const Node& child) { return !child.id.isOrdinal; });
        out_.resize(out_.size() + 12);
        Put16(out_, static_cast<std::uint32_t>(named));
        Put16(out_, static_cast<std::uint32_t>(node.children.size() - named));
        for (const Node& child : node.children) {
            const std::size_t entry = out_.size();
            Put32(out_, child.data ? child.language : child.id.ordinal);
            Put32(out_, 0);
            if (!child.id.isOrdinal && !child.data)
                names_.push_back({&child, entry});
            (child.data ? leaves_ : tables_).push_back({&child, entry});
        }
        return at;
    }

    void Subtables(Pending pending) {
        const std::uint32_t table = Table(*pending.node);
        Set32(out_, pending.entry + 4, kHighBit | table);
    }

    void Name(const Pending& pending) {
        Set32(out_, pending.entry, kHighBit | static_cast<std::uint32_t>(out_.size()));
        const std::wstring& name = pending.node->id.name;
        Put16(out_, static_cast<std::uint32_t>(name.size()));
        for (wchar_t c : name)
            Put16(out_, static_cast<std::uint32_t>(c));
    }

    std::uint32_t DataEntry(const Node& leaf) {
        while (out_.size() % 4)
            out_.push_back(0);
        const auto at = static_cast<std::uint32_t>(out_.size());
        data_.emplace_back(out_.size(), leaf.data);
        Put32(out_, 0); // address, patched when the data has its place
        Put32(out_, static_cast<std::uint32_t>(leaf.data->size()));
        Put32(out_, 0); // code page
        Put32(out_, 0);
        return at;
    }

    Bytes out_;
    std::vector<Pending> tables_, names_, leaves_;
    std::vector<std::pair<std::size_t, const Bytes*>> data_;
};

} // namespace

Bytes BuildResourceDirectory(const std::vector<PeResource>& resources) {
    Node root;
    for (const PeResource& resource : resources) {
        Node& name = Child(Child(root, resource.type), resource.name);
        name.children.push_back(Node{{}, resource.language, &resource.data, {}});
    }
    Sort(root);
    return DirectoryWriter().Write(root);
}

PeFile BuildPeFile(const Bytes& directory, PeFormat format) {
    const bool plus = format == PeFormat::Pe32Plus;
    // PE32+ has wider stack and heap sizes before the data directories.
    const std::size_t directoriesOffset = plus ? 112 : 96;
    PeFile pe;
    Bytes& out = pe.file;
    out.resize(0x40);
    out[0] = 'M';
    out[1] = 'Z';
    Set32(out, 0x3C, 0x40);
    out.insert(out.end(), {'P', 'E', 0, 0});

    pe.fileHeader = out.size();
    constexpr std::uint32_t kDirectoryCount = 16;
    const auto optionalSize = static_cast<std::uint32_t>(directoriesOffset + kDirectoryCount * 8);
    Put16(out, plus ? 0x8664 : 0x14C); // x86-64 or i386
    Put16(out, 1);                     // one section
    Put32(out, 0);                     // time stamp
    Put32(out, 0);                     // symbol table
    Put32(out, 0);                     // symbols
    Put16(out, optionalSize);
    Put16(out, plus ? 0x0022 : 0x0102); // executable, large addresses or 32-bit machine

    pe.optionalHeader = out.size();
    pe.dataDirectories = pe.optionalHeader + directoriesOffset;
    const auto sectionSize = static_cast<std::uint32_t>(directory.size());
    const std::uint32_t imageSize = kDirectoryAddress + (sectionSize + kSectionAlignment - 1) /
                                                            kSectionAlignment * kSectionAlignment;
    out.resize(out.size() + optionalSize);
    out[pe.optionalHeader] = 0x0B; // PE32 or PE32+
    out[pe.optionalHeader + 1] = plus ? 0x02 : 0x01;
    Set32(out, pe.optionalHeader + 32, kSectionAlignment);
    Set32(out, pe.optionalHeader + 36, 0x200); // file alignment
    Set32(out, pe.optionalHeader + 56, imageSize);
    Set32(out, pe.optionalHeader + 60, kHeadersSize);
    Set32(out, pe.dataDirectories - 4, kDirectoryCount);
    if (!directory.empty()) {
        Set32(out, pe.dataDirectories + 2 * 8, kDirectoryAddress);
        Set32(out, pe.dataDirectories + 2 * 8 + 4, sectionSize);
    }

    pe.sectionTable = out.size();
    out.insert(out.end(), {'.', 'r', 's', 'r', 'c', 0, 0, 0});
    Put32(out, sectionSize);       // virtual size
    Put32(out, kDirectoryAddress); // address
    Put32(out, sectionSize);       // raw size
    Put32(out, kHeadersSize);      // raw offset
    out.resize(out.size() + 12);
    Put32(out, 0x40000040); // initialised data, readable

    out.resize(kHeadersSize);
    pe.directory = out.size();
    out.insert(out.end(), directory.begin(), directory.end());

    pe.image.assign(imageSize, 0);
    std::copy(out.begin(), out.begin() + kHeadersSize, pe.image.begin());
    std::copy(directory.begin(), directory.end(), pe.image.begin() + kDirectoryAddress);
    return pe;
}
