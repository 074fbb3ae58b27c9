/*
 * Keeps a settings store in one text file, in the REGEDIT4 export form, and answers reads and
 * writes of keys and values against it. Each call loads the whole file into a Store, which is a
 * flat list of keys with their values, then looks something up or changes it. A change goes
 * through Modify: it runs under an exclusive lock on a side lock file, works on a copy read after
 * the lock is taken, and rewrites the file only when the change reports that it altered something.
 * Key paths are normalized to '\'-joined parts, and names match ignoring ASCII case.
 */
#include "Registry.h"

#include "platform/AsciiText.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// Text is a quoted string and Integer a "dword:" value; Raw is any other data, kept as written so
// that a rewrite puts it back unchanged.
enum class Kind { Text, Integer, Raw };

// An empty name stands for the key's default value, which the file writes as "@".
struct Value {
    std::string name;
    Kind kind = Kind::Text;
    std::string text; // Text: the string; Raw: everything after '=' as written
    // Stored unsigned; ReadInteger and ReadString reinterpret the bits as int32_t.
    uint32_t number = 0;
};

struct Key {
    RegistryRoot root = RegistryRoot::None;
    std::string path; // components joined by '\', no leading or trailing '\'
    // Kept in the order they were read or added, and Format writes them in that order.
    std::vector<Value> values;
};

struct RootName {
    RegistryRoot root;
    const char* name;
};
// The only roots a header may name; a header naming any other root is skipped together with its
// value lines.
constexpr RootName RootNames[] = {{RegistryRoot::LocalMachine, "HKEY_LOCAL_MACHINE"},
                                  {RegistryRoot::CurrentUser, "HKEY_CURRENT_USER"},
                                  {RegistryRoot::ClassesRoot, "HKEY_CLASSES_ROOT"}};

// Order of keys in the file: by root, then component by component ignoring case, so a
// key's subkeys follow it.
bool KeyBefore(const Key& a, const Key& b) {
    // Roots sort by their enum order, not by their order in RootNames.
    if (a.root != b.root)
        return a.root < b.root;
    // '\' ranks below every character, so a key sorts directly before its subkeys: without this,
    // "Soft X" would fall between "Soft" and "Soft\X", because ' ' is below '\' in ASCII.
    auto rank = [](char c) {
        return c == '\\' ? 0 : int(static_cast<unsigned char>(UpperAscii(c))) + 1;
    };
    return std::lexicographical_compare(a.path.begin(), a.path.end(), b.path.begin(), b.path.end(),
                                        [&](char x, char y) { return rank(x) < rank(y); });
}

// A key holding CR or LF would break the one-line header it is written in.
bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// The path with empty components (doubled, leading or trailing '\') removed.
std::string NormalKeyPath(std::string_view key) {
    std::string path;
    size_t start = 0;
    // start may reach one past the end so the part after the last '\' is taken; "\A\\B\" gives
    // "A\B", and an empty key gives "".
    while (start <= key.size()) {
        size_t end = key.find('\\', start);
        if (end == std::string_view::npos)
            end = key.size();
        if (end > start) {
            if (!path.empty())
                path += '\\';
            path.append(key.substr(start, end - start));
        }
        start = end + 1;
    }
    return path;
}

// Escapes '\', '"', CR and LF so the text stays on one line and Unquote reads back the same bytes;
// every other byte passes through unchanged.
std::string Quote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out += c;
        }
    }
    return out + '"';
}

// Reads a quoted text starting at line[pos] == '"'; pos ends after the closing quote.
// False when the closing quote is missing.
bool Unquote(std::string_view line, size_t& pos, std::string& out) {
    out.clear();
    for (++pos; pos < line.size(); ++pos) {
        char c = line[pos];
        if (c == '"') {
            ++pos;
            return true;
        }
        // A backslash takes the next character literally, except that 'r' and 'n' become CR and
        // LF, which reverses Quote.
        if (c == '\\' && pos + 1 < line.size()) {
            c = line[++pos];
            c = c == 'r' ? '\r' : c == 'n' ? '\n' : c;
        }
        out += c;
    }
    return false;
}

// The parsed file: keys stay in file order until Format sorts them in place.
class Store {
public:
    std::vector<Key> keys;

    // Lines before the first header, such as "REGEDIT4", are skipped. A line starting with '[' but
    // lacking ']', or naming an unknown root or only a root, leaves no current key, so the value
    // lines after it are ignored until the next valid header.
    void Parse(const Lines& lines) {
        Key* current = nullptr;
        for (size_t i = 0; i < lines.size(); ++i) {
            std::string_view line = lines[i];
            // Trailing blanks are trimmed first, so a header followed by spaces still ends in ']'.
            while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
                line.remove_suffix(1);
            if (line.empty())
                continue;
            if (line.front() == '[') {
                current =
                    line.back() == ']' ? KeyOfHeader(line.substr(1, line.size() - 2)) : nullptr;
                continue;
            }
            if (!current)
                continue;
            Value value;
            // ParseValue may move i past continuation lines. A later line with the same name
            // replaces the earlier value.
            if (ParseValue(lines, i, value))
                SetValue(*current, std::move(value));
        }
    }

    // Writes "REGEDIT4", then for each key a blank line, its "[ROOT\path]" header and its value
    // lines. An Integer is written as eight lower-case hex digits, so 255 becomes
    // "dword:000000ff".
    Lines Format() {
        std::stable_sort(keys.begin(), keys.end(), KeyBefore);
        Lines lines{"REGEDIT4"};
        for (const Key& key : keys) {
            lines.emplace_back();
            lines.push_back("[" + std::string(NameOf(key.root)) + "\\" + key.path + "]");
            for (const Value& value : key.values) {
                std::string line = value.name.empty() ? "@" : Quote(value.name);
                line += '=';
                if (value.kind == Kind::Text) {
                    line += Quote(value.text);
                } else if (value.kind == Kind::Integer) {
                    char hex[16];
                    std::snprintf(hex, sizeof hex, "%08x", value.number);
                    line += "dword:";
                    line += hex;
                } else {
                    line += value.text;
                }
                lines.push_back(std::move(line));
            }
        }
        return lines;
    }

    // A linear scan ignoring ASCII case; path must already be in normal form.
    Key* Find(RegistryRoot root, std::string_view path) {
        for (Key& key : keys)
            if (key.root == root && SameTextAscii(key.path, path))
                return &key;
        return nullptr;
    }

    // Finds or creates a key and its missing parents.
    Key& Create(RegistryRoot root, const std::string& path) {
        size_t sep = 0;
        while ((sep = path.find('\\', sep)) != std::string::npos) {
            // The post-increment moves the search past this separator.
            const std::string parent = path.substr(0, sep++);
            if (!Find(root, parent))
                keys.push_back({root, parent, {}});
        }
        if (Key* key = Find(root, path))
            return *key;
        keys.push_back({root, path, {}});
        return keys.back();
    }

    static Value* FindValue(Key& key, std::string_view name) {
        for (Value& value : key.values)
            if (SameTextAscii(value.name, name))
                return &value;
        return nullptr;
    }

    // Replaces a value of the same name while keeping the name's stored spelling; otherwise the
    // value is appended.
    static void SetValue(Key& key, Value value) {
        if (Value* old = FindValue(key, value.name)) {
            value.name = old->name;
            *old = std::move(value);
        } else {
            key.values.push_back(std::move(value));
        }
    }

private:
    // Empty for a root that RootNames lacks.
    static const char* NameOf(RegistryRoot root) {
        for (const RootName& r : RootNames)
            if (r.root == root)
                return r.name;
        return "";
    }

    // inner is the header without its brackets, so "HKEY_CURRENT_USER\Software\X" gives root
    // CurrentUser and the key "Software\X", created with its parents. The root name is compared
    // ignoring case.
    Key* KeyOfHeader(std::string_view inner) {
        const size_t sep = inner.find('\\');
        const std::string_view rootName = inner.substr(0, sep);
        for (const RootName& r : RootNames) {
            if (!SameTextAscii(rootName, r.name))
                continue;
            const std::string path =
                NormalKeyPath(sep == std::string_view::npos ? "" : inner.substr(sep + 1));
            return path.empty() ? nullptr : &Create(r.root, path);
        }
        return nullptr; // unknown root or a deletion entry [-...]
    }

    // One value line; a raw value whose line ends with '\' continues on the next lines.
    static bool ParseValue(const Lines& lines, size_t& i, Value& value) {
        const std::string_view line = lines[i];
        size_t pos = 0;
        if (line[0] == '@') {
            pos = 1;
        } else if (line[0] != '"' || !Unquote(line, pos, value.name)) {
            return false;
        }
        if (pos >= line.size() || line[pos] != '=')
            return false;
        std::string_view data = line.substr(pos + 1);
        if (!data.empty() && data[0] == '"') {
            size_t at = 0;
            std::string text;
            Unquote(data, at, text); // a missing closing quote keeps what was there
            value.kind = Kind::Text;
            value.text = std::move(text);
            return true;
        }
        // strtoul would accept a sign or leading blanks, so these are refused. end must reach the
        // string's end, so "dword:1g" and digit runs longer than 8 fall through to Raw.
        if (data.size() >= 6 && SameTextAscii(data.substr(0, 6), "dword:")) {
            const std::string digits(data.substr(6));
            char* end = nullptr;
            const unsigned long n = std::strtoul(digits.c_str(), &end, 16);
            if (!digits.empty() && digits.size() <= 8 && *end == '\0' &&
                digits.find_first_of("+- ") == std::string::npos) {
                value.kind = Kind::Integer;
                value.number = uint32_t(n);
                return true;
            }
        }
        // "-" is the export form's deletion mark; this store sets nothing for it.
        if (data.empty() || data == "-")
            return false;
        value.kind = Kind::Raw;
        value.text = std::string(data);
        // A Raw text ending in '\' takes the next line as it is, joined by CR LF, so Format writes
        // back the same lines.
        while (!value.text.empty() && value.text.back() == '\\' && i + 1 < lines.size()) {
            std::string_view next = lines[++i];
            value.text += "\r\n";
            value.text += next;
        }
        // A continuation with nothing after it would take the next line written after it,
        // and so would a second mark left by removing the first.
        while (!value.text.empty() && value.text.back() == '\\')
            value.text.pop_back();
        return !value.text.empty();
    }
};

// Holds an exclusive lock on the store's lock file for as long as it lives.
class StoreLock {
public:
    explicit StoreLock(const std::string& file) {
        const std::string folder = ExtractFilePath(file);
        if (!folder.empty())
            ForceDirectories(folder);
        fd = ::open((file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0) {
            while (::flock(fd, LOCK_EX) != 0) {
                if (errno != EINTR) {
                    ::close(fd);
                    fd = -1;
                    break;
                }
            }
        }
    }
    ~StoreLock() {
        if (fd >= 0)
            ::close(fd); // closing releases the lock
    }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    bool Held() const { return fd >= 0; }

private:
    int fd = -1;
};

// A missing or unreadable file gives an empty store.
Store Load(const std::string& file) {
    Store store;
    Lines lines;
    if (ReadFileLines(file, lines))
        store.Parse(lines);
    return store;
}

// Refuses the None root and a key holding a line break.
bool Usable(RegistryRoot root, std::string_view key) {
    return root != RegistryRoot::None && !HasLineBreak(key);
}

// Runs a change under the lock on a fresh copy of the store and saves it when the change
// reports that it altered something. The result is the change's, and false when saving
// fails.
template <class Change> bool Modify(const std::string& file, Change change) {
    StoreLock lock(file);
    if (!lock.Held())
        return false;
    // Loaded only once the lock is held, so changes saved by other processes between calls are
    // kept.
    Store store = Load(file);
    bool altered = false;
    if (!change(store, altered))
        return false;
    // A change that alters nothing leaves the file unwritten.
    return !altered || WriteFileLines(file, store.Format());
}

} // namespace

// An explicit file named in the environment wins. Otherwise the store lies below $XDG_CONFIG_HOME,
// or ~/.config when that is unset.
std::string DefaultRegistryFile() {
    const QByteArray explicitFile = qgetenv("TEVANO_REGISTRY");
    if (!explicitFile.isEmpty())
        return explicitFile.toStdString();
    QByteArray config = qgetenv("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QFile::encodeName(QDir::homePath()) + "/.config";
    return config.toStdString() + "/tevano/registry.reg";
}

Registry::Registry() : file(DefaultRegistryFile()) {}

Registry::Registry(std::string file) : file(std::move(file)) {}

// Reads the file on each call without the lock. An empty key is never stored, so it is never
// found.
bool Registry::KeyExists(RegistryRoot root, std::string_view key) const {
    if (!Usable(root, key))
        return false;
    Store store = Load(file);
    return store.Find(root, NormalKeyPath(key)) != nullptr;
}

// Without create, this only tests for the key, and an empty path is false in either case. With
// create, the file is written only when keys were added, missing parents included; the result is
// also true when the key already existed.
bool Registry::OpenKey(RegistryRoot root, std::string_view key, bool create) {
    if (!Usable(root, key))
        return false;
    const std::string path = NormalKeyPath(key);
    if (!create || path.empty())
        return !path.empty() && KeyExists(root, path);
    return Modify(file, [&](Store& store, bool& altered) {
        const size_t before = store.keys.size();
        store.Create(root, path);
        altered = store.keys.size() != before;
        return true;
    });
}

bool Registry::ValueExists(RegistryRoot root, std::string_view key, std::string_view name) const {
    if (!Usable(root, key))
        return false;
    Store store = Load(file);
    Key* found = store.Find(root, NormalKeyPath(key));
    return found && Store::FindValue(*found, name);
}

// An Integer is given as its signed decimal, so the bits ffffffff read as "-1". A Raw value cannot
// be read as text.
bool Registry::ReadString(RegistryRoot root, std::string_view key, std::string_view name,
                          std::string& value) const {
    if (!Usable(root, key))
        return false;
    Store store = Load(file);
    Key* found = store.Find(root, NormalKeyPath(key));
    const Value* v = found ? Store::FindValue(*found, name) : nullptr;
    if (!v || v->kind == Kind::Raw)
        return false;
    value = v->kind == Kind::Text ? v->text : std::to_string(int32_t(v->number));
    return true;
}

// Only a dword value counts; a Text holding digits is not converted.
bool Registry::ReadInteger(RegistryRoot root, std::string_view key, std::string_view name,
                           int32_t& value) const {
    if (!Usable(root, key))
        return false;
    Store store = Load(file);
    Key* found = store.Find(root, NormalKeyPath(key));
    const Value* v = found ? Store::FindValue(*found, name) : nullptr;
    if (!v || v->kind != Kind::Integer)
        return false;
    value = int32_t(v->number);
    return true;
}

namespace {

// Creates the key and its parents. The file is rewritten even when the value was already the same.
bool WriteValue(const std::string& file, RegistryRoot root, std::string_view key, Value value) {
    const std::string path = NormalKeyPath(key);
    if (!Usable(root, key) || path.empty())
        return false;
    return Modify(file, [&](Store& store, bool& altered) {
        Store::SetValue(store.Create(root, path), std::move(value));
        altered = true;
        return true;
    });
}

} // namespace

bool Registry::WriteString(RegistryRoot root, std::string_view key, std::string_view name,
                           std::string_view value) {
    return WriteValue(file, root, key, {std::string(name), Kind::Text, std::string(value), 0});
}

bool Registry::WriteInteger(RegistryRoot root, std::string_view key, std::string_view name,
                            int32_t value) {
    // A negative number keeps its two's-complement bits, so -1 is stored as ffffffff.
    return WriteValue(file, root, key, {std::string(name), Kind::Integer, {}, uint32_t(value)});
}

bool Registry::WriteBool(RegistryRoot root, std::string_view key, std::string_view name,
                         bool value) {
    return WriteInteger(root, key, name, value ? 1 : 0);
}

// False, with the file left unwritten, when the key or the value is missing.
bool Registry::DeleteValue(RegistryRoot root, std::string_view key, std::string_view name) {
    if (!Usable(root, key))
        return false;
    const std::string path = NormalKeyPath(key);
    return Modify(file, [&](Store& store, bool& altered) {
        Key* found = store.Find(root, path);
        if (!found)
            return false;
        auto& values = found->values;
        const auto it = std::find_if(values.begin(), values.end(),
                                     [&](const Value& v) { return SameTextAscii(v.name, name); });
        if (it == values.end())
            return false;
        values.erase(it);
        altered = true;
        return true;
    });
}

// Removes the key and every key whose path starts with it followed by '\': deleting "A\B" removes
// "A\B\C" but not "A\BC". Parents stay in place. False when nothing matched.
bool Registry::DeleteKey(RegistryRoot root, std::string_view key) {
    const std::string path = NormalKeyPath(key);
    if (!Usable(root, key) || path.empty())
        return false;
    return Modify(file, [&](Store& store, bool& altered) {
        const size_t before = store.keys.size();
        std::erase_if(store.keys, [&](const Key& k) {
            return k.root == root &&
                   (SameTextAscii(k.path, path) ||
                    (k.path.size() > path.size() && k.path[path.size()] == '\\' &&
                     SameTextAscii(std::string_view(k.path).substr(0, path.size()), path)));
        });
        altered = store.keys.size() != before;
        return altered;
    });
}

} // namespace platform
