// The native floor of the scale benchmark: the read-change-write of each of the
// host's commands done as a lean C++ program would do it with RapidJSON, no Qt,
// no page. Its work is real (the whole project parsed, every alarm of every
// variable walked with the page's defaults, numbers formatted, the project
// written indented), so that the host's time and memory can be set against it.
//
//   native_floor export PROJECT CSV     one record per variable and alarm of its table
//   native_floor import CSV PROJECT     the file's values into the project, written back
//   native_floor apply NAME PROJECT     one variable's alarm settings to all others of its table
//   native_floor review PROJECT JSON    each variable's alarms checked, the findings as JSON

#include <rapidjson/document.h>
#include <rapidjson/filewritestream.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

using rapidjson::Document;
using rapidjson::Value;

// The value indexes the row lists in rowsOf(), so the order here and there has to agree.
enum Table { Analog, Boolean, BitArray, Default };
// The order carries meaning. The four level alarms come first, so id <= LoLo tests for them and
// their value indexes defaultLimits; alarmIds is the count that sizes the tables below.
enum AlarmId { HiHi, Hi, Lo, LoLo, Status, Roc, Bool, Bits, alarmIds };
// Has to keep the order of fieldNames: splitKey() turns a position there into a Field, and set()
// turns it back into a name.
enum Field {
    Enabled, Name, Priority, AckType, Area, Description, AllowLog, Limit, Deadband, RocChange, RocTime, AlarmOn,
    InvertMask, SelectMask, fieldCount
};

// These are the texts inside the property keys and the alarm column of the CSV; typeTexts holds
// the ones for display only.
const char* const idNames[alarmIds] = {"HiHi", "Hi", "Lo", "LoLo", "Status", "ROC", "Boolean", "BitArray"};
const char* const typeTexts[alarmIds] = {"HI_HI", "HI", "LO", "LO_LO", "Bad Status", "Rate of Change", "Boolean",
                                         "BitArray"};
const char* const fieldNames[fieldCount] = {"Enabled", "Name", "Priority", "AckType", "Area", "Description",
                                            "AllowLog", "Limit", "Deadband", "ROCChange", "ROCTime", "AlarmOn",
                                            "InvertMask", "SelectMask"};
// Indexed by AlarmId, from HiHi at 90 to LoLo at 10, for alarms with no numeric limit stored.
const double defaultLimits[4] = {90, 75, 25, 10};

// Gives the alarms of a table in the order export writes them and review() numbers them. In the
// Analog list the first four rows equal their AlarmId values, which review() relies on when it
// uses a row to index typeTexts.
const std::vector<AlarmId>& rowsOf(Table table)
{
    static const std::vector<AlarmId> rows[] = {
        {HiHi, Hi, Lo, LoLo, Status, Roc}, {Bool, Status}, {Bits, Status}, {Status}};
    return rows[table];
}

struct Type
{
    Table table = Default;
    // Infinite bounds make the clamping a no-op for types that are not integers.
    double lowest = -std::numeric_limits<double>::infinity();
    double highest = std::numeric_limits<double>::infinity();
    bool integer = false;
};

Type typeOf(std::string_view name)
{
    struct Entry { const char* name; double lowest, highest; };
    // The bounds are doubles, which cannot hold 2^63 - 1 or 2^64 - 1 exactly, so the upper ends of
    // the two 64-bit types are the powers of two just above.
    static const Entry integers[] = {
        {"int8", -128.0, 127.0}, {"uint8", 0.0, 255.0}, {"int16", -32768.0, 32767.0}, {"uint16", 0.0, 65535.0},
        {"int32", -2147483648.0, 2147483647.0}, {"uint32", 0.0, 4294967295.0},
        {"int64", -9223372036854775808.0, 9223372036854775808.0}, {"uint64", 0.0, 18446744073709551616.0}};
    Type type;
    if (name == "float" || name == "double") {
        type.table = Analog;
    } else if (name == "bool") {
        type.table = Boolean;
    } else if (name == "bitarray") {
        type.table = BitArray;
    } else {
        // A name found nowhere keeps the Default table, whose only alarm is Status.
        for (const Entry& e : integers)
            if (name == e.name)
                type = {Analog, e.lowest, e.highest, true};
    }
    return type;
}

// Borrows the value's bytes, so the view is good only while the document and the file's buffer
// live. The value has to be a string.
std::string_view view(const Value& v) { return {v.GetString(), v.GetStringLength()}; }

// "Alarming:<id>:<field>" split into its alarm and field; false for other keys.
bool splitKey(std::string_view key, AlarmId* id, Field* field)
{
    constexpr std::string_view prefix = "Alarming:";
    if (key.substr(0, prefix.size()) != prefix)
        return false;
    // "Alarming:HiHi:Limit" becomes "HiHi:Limit" here and is then cut into "HiHi" and "Limit". A
    // page flag such as "Alarming:EventOnDataChange" has no second colon and is refused.
    key.remove_prefix(prefix.size());
    const std::size_t colon = key.find(':');
    if (colon == std::string_view::npos)
        return false;
    const std::string_view idText = key.substr(0, colon), fieldText = key.substr(colon + 1);
    for (int i = 0; i < alarmIds; ++i)
        if (idText == idNames[i]) {
            // The outputs are written only when both parts are known, so after false the caller
            // must not read them.
            for (int f = 0; f < fieldCount; ++f)
                if (fieldText == fieldNames[f]) {
                    *id = AlarmId(i);
                    *field = Field(f);
                    return true;
                }
            return false;
        }
    return false;
}

// A variable's alarm properties by alarm and field, found in one pass.
struct Slots
{
    // Null where the variable has no such property. The pointers lead into the object's member
    // array, so they go stale when an added member makes that array move; set() takes care of
    // this.
    std::array<std::array<Value*, fieldCount>, alarmIds> at{};

    explicit Slots(Value& properties)
    {
        // When a key occurs twice, the later one takes the slot.
        for (auto& m : properties.GetObject()) {
            AlarmId id;
            Field field;
            if (splitKey(view(m.name), &id, &field))
                at[id][field] = &m.value;
        }
    }
};

// One alarm as the page shows it.
struct Alarm
{
    AlarmId id;
    bool enabled = false;
    // The texts are views into the project's bytes or into literals, so an Alarm must not outlive
    // the parsed file.
    std::string_view name, ackType = "Auto", area, description, alarmOn;
    int priority = 1;
    bool log = true;
    // The two number columns of the table: limit and deadband in percent for a level alarm, change
    // and time for Roc. The other alarms leave them at 0.
    double first = 0, second = 0;
    std::uint32_t invertMask = 0, selectMask = 0xffffffffu;
    // The limit before clamping and rounding, which review() needs to report what the file really
    // holds; it stays NaN for alarms without a limit.
    double stored = std::numeric_limits<double>::quiet_NaN();
};

// In these three a value of the wrong type counts as missing, so a priority stored as text gives
// the default.
double numberOr(const Value* v, double fallback) { return v && v->IsNumber() ? v->GetDouble() : fallback; }
bool boolOr(const Value* v, bool fallback) { return v && v->IsBool() ? v->GetBool() : fallback; }
std::string_view textOr(const Value* v, std::string_view fallback) { return v && v->IsString() ? view(*v) : fallback; }

// Turns the raw slots into what the page would display, filling in defaults, so that export and
// review() work from the same values.
Alarm shown(const Slots& s, AlarmId id, const Type& type)
{
    const auto& f = s.at[id];
    Alarm a;
    a.id = id;
    a.enabled = boolOr(f[Enabled], false);
    a.name = textOr(f[Name], idNames[id]);
    // Clamped before the cast, so a huge number cannot overflow the int: 0 gives 1, 5000 gives
    // 1000, and 2.7 is cut to 2.
    a.priority = int(std::clamp(numberOr(f[Priority], 1), 1.0, 1000.0));
    a.ackType = textOr(f[AckType], "Auto");
    a.area = textOr(f[Area], "");
    a.description = textOr(f[Description], "");
    a.log = boolOr(f[AllowLog], true);
    if (id <= LoLo) {
        a.stored = numberOr(f[Limit], defaultLimits[id]);
        // A limit of 300 on a uint8 is shown as 255 while stored keeps the 300. Rounding comes
        // after and cannot leave the range, since the bounds are whole numbers.
        a.first = std::clamp(a.stored, type.lowest, type.highest);
        if (type.integer)
            a.first = std::round(a.first);
        // Stored as a fraction and shown in percent: 0.01 becomes 1. Import divides by 100 to undo
        // this.
        a.second = 100.0 * numberOr(f[Deadband], 0.01);
    } else if (id == Roc) {
        a.first = numberOr(f[RocChange], 1);
        a.second = numberOr(f[RocTime], 1);
    } else if (id == Bool || id == Bits) {
        a.alarmOn = textOr(f[AlarmOn], id == Bool ? "High" : "Any");
        a.invertMask = std::uint32_t(numberOr(f[InvertMask], 0));
        a.selectMask = std::uint32_t(numberOr(f[SelectMask], 0xffffffffu));
    }
    return a;
}

bool readFile(const char* path, std::string* bytes)
{
    std::FILE* f = std::fopen(path, "rb");
    if (!f)
        return false;
    // The size comes from seeking to the end; binary mode keeps it equal to the number of bytes
    // read, and a shorter read returns false.
    std::fseek(f, 0, SEEK_END);
    bytes->resize(std::size_t(std::ftell(f)));
    std::fseek(f, 0, SEEK_SET);
    const bool ok = std::fread(bytes->data(), 1, bytes->size(), f) == bytes->size();
    std::fclose(f);
    return ok;
}

bool writeFile(const char* path, const char* data, std::size_t size)
{
    std::FILE* f = std::fopen(path, "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    // The file is closed first, even after a short write, and the result of closing counts too,
    // because buffered bytes may fail to reach the disk only then.
    return std::fclose(f) == 0 && ok;
}

// Parsed in place: the texts stay in the file's bytes, which the caller keeps.
bool parse(const char* path, std::string* bytes, Document* document)
{
    if (!readFile(path, bytes))
        return false;
    // In-place parsing needs a writable text that ends in a zero byte, which std::string's data()
    // provides. It overwrites the buffer as it decodes, so the bytes are no longer the original
    // JSON afterwards.
    document->ParseInsitu<rapidjson::kParseFullPrecisionFlag>(bytes->data());
    // The member is checked here because the commands index "variables" without looking first.
    return !document->HasParseError() && document->IsObject() && document->HasMember("variables");
}

// Written as it goes, through a buffer of its own.
bool writeProject(const Document& document, const char* path)
{
    std::FILE* f = std::fopen(path, "wb");
    if (!f)
        return false;
    // Static to keep 64 KiB off the stack; two calls at the same time would share it.
    static char buffer[1 << 16];
    rapidjson::FileWriteStream stream(f, buffer, sizeof buffer);
    rapidjson::PrettyWriter<rapidjson::FileWriteStream> writer(stream);
    writer.SetIndent(' ', 4);
    document.Accept(writer);
    stream.Put('\n');
    // The stream holds its bytes in the buffer above, apart from the FILE's own, so what is left
    // there, the newline included, is lost unless flushed before the file is closed.
    stream.Flush();
    return std::fclose(f) == 0;
}

void appendNumber(std::string* out, double d)
{
    char text[32];
    // With no format given, to_chars writes the shortest text that reads back as the same double,
    // whatever the locale: 0.1 stays "0.1". That text fits easily in 32 characters.
    const auto result = std::to_chars(text, text + sizeof text, d);
    out->append(text, result.ptr);
}

// A text cell as the host writes it: an apostrophe before what a spreadsheet would run, quoted when needed.
void appendText(std::string* out, std::string_view text)
{
    // The empty test has to come first, as there is no first character to look at. A leading
    // apostrophe is guarded as well, so that unguarded() can tell it from an added one.
    const bool guarded = !text.empty() && std::strchr("=+-@\t\r'", text[0]);
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        if (guarded)
            out->push_back('\'');
        out->append(text);
        return;
    }
    // Inner quotes are doubled: the text a "b", c is written as "a ""b"", c". The guard goes
    // inside the quotes, since it is part of the cell's content.
    out->push_back('"');
    if (guarded)
        out->push_back('\'');
    for (char c : text) {
        if (c == '"')
            out->push_back('"');
        out->push_back(c);
    }
    out->push_back('"');
}

int exportCsv(const char* projectPath, const char* csvPath)
{
    std::string bytes;
    Document project;
    if (!parse(projectPath, &bytes, &project))
        return 2;
    std::FILE* file = std::fopen(csvPath, "wb");
    if (!file)
        return 2;
    std::string out = "variable,alarm,type,enabled,name,priority,ack type,area,description,log,level or change,"
                      "deadband or time,alarm on,invert mask,select mask,alarming\r\n";
    for (Value& variable : project["variables"].GetArray()) {
        const Type type = typeOf(view(variable["type"]));
        // Takes the place of missing properties; all its slots are null, so the row is written
        // with the defaults.
        Value empty(rapidjson::kObjectType);
        const auto props = variable.FindMember("properties");
        const Slots s(props != variable.MemberEnd() ? props->value : empty);
        const bool alarming = boolOr(variable.HasMember("alarming") ? &variable["alarming"] : nullptr, false);
        for (AlarmId id : rowsOf(type.table)) {
            const Alarm a = shown(s, id, type);
            appendText(&out, view(variable["name"]));
            out += ',';
            out += idNames[id];
            out += ',';
            out += typeTexts[id];
            out += a.enabled ? ",true," : ",false,";
            appendText(&out, a.name);
            out += ',';
            out += std::to_string(a.priority);
            out += ',';
            appendText(&out, a.ackType);
            out += ',';
            appendText(&out, a.area);
            out += ',';
            appendText(&out, a.description);
            out += a.log ? ",true," : ",false,";
            // Both branches have to yield two cells. The second one writes only the comma between
            // two empty cells, which keeps the later columns in place.
            if (id <= LoLo || id == Roc) {
                appendNumber(&out, a.first);
                out += ',';
                appendNumber(&out, a.second);
            } else {
                out += ',';
            }
            out += ',';
            if (id == Bool || id == Bits)
                appendText(&out, a.alarmOn);
            out += ',';
            // Masks are written in eight hex digits, such as 0x00000000,0xffffffff, which takes 21
            // characters of the buffer. Import reads them back in base 16, which accepts the 0x.
            // Other alarms get two empty cells.
            if (id == Bits) {
                char masks[32];
                std::snprintf(masks, sizeof masks, "0x%08x,0x%08x", unsigned(a.invertMask), unsigned(a.selectMask));
                out += masks;
            } else {
                out += ',';
            }
            out += alarming ? ",true\r\n" : ",false\r\n";
        }
        // Keeps the text in memory near 64 KiB however large the project is; the rest goes out
        // after the loop.
        if (out.size() > (1 << 16)) { // record by record, as the host writes it
            std::fwrite(out.data(), 1, out.size(), file);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), file);
    return std::fclose(file) == 0 ? 0 : 2;
}

// RFC 4180 records, one at a time.
class CsvReader
{
public:
    explicit CsvReader(std::string_view text) : m_text(text) {}

    // Returns false only when no text is left at the start of a record, so a line end after the
    // last record does not produce an extra one. An empty line gives a record with one empty
    // field.
    bool next(std::vector<std::string>* fields)
    {
        fields->clear();
        if (m_at >= m_text.size())
            return false;
        std::string field;
        while (m_at < m_text.size()) {
            const char c = m_text[m_at++];
            // The quotes themselves are dropped and what they enclose is added as it stands,
            // commas and line ends included. In "b""c" the doubled quote gives one, so the field
            // is b"c.
            if (c == '"') {
                while (m_at < m_text.size()) {
                    const char q = m_text[m_at++];
                    if (q == '"') {
                        if (m_at < m_text.size() && m_text[m_at] == '"') {
                            field += '"';
                            ++m_at;
                            continue;
                        }
                        break;
                    }
                    field += q;
                }
            } else if (c == ',') {
                fields->push_back(std::move(field));
                // A string that was moved from has unspecified content, so it is emptied before
                // the next field grows in it.
                field.clear();
            } else if (c == '\r' || c == '\n') {
                // CR LF ends one record; without skipping the LF, it would be read as an empty
                // record of its own.
                if (c == '\r' && m_at < m_text.size() && m_text[m_at] == '\n')
                    ++m_at;
                break;
            } else {
                field += c;
            }
        }
        // The last field has no comma after it and is added here, so "a," gives two fields, the
        // second one empty.
        fields->push_back(std::move(field));
        return true;
    }

private:
    std::string_view m_text;
    std::size_t m_at = 0;
};

// Undoes the guard of appendText(): '=1 gives =1. An apostrophe before any other character belongs
// to the text, so 'abc stays as it is.
std::string unguarded(const std::string& text)
{
    if (text.size() > 1 && text[0] == '\'' && std::strchr("=+-@\t\r'", text[1]))
        return text.substr(1);
    return text;
}

// An empty cell, or one that does not start with a number, gives 0, because from_chars leaves d
// alone when it fails. The decimal sign is a point in every locale.
double toNumber(const std::string& text)
{
    double d = 0;
    std::from_chars(text.data(), text.data() + text.size(), d);
    return d;
}

// Sets one property, adding it when the variable has none.
void set(Value& properties, Slots* s, AlarmId id, Field field, Value value, Document::AllocatorType& allocator)
{
    Value*& slot = s->at[id][field];
    // Assignment in RapidJSON moves the new value into the existing member, which stays where it
    // is, so the other slots keep pointing to the right places.
    if (slot) {
        *slot = value;
        return;
    }
    const std::string key = std::string("Alarming:") + idNames[id] + ":" + fieldNames[field];
    // Remembered to see whether adding moved the array. If the start is the same, the old pointers
    // hold and only the new slot is filled in; if not, all slots point into the old memory and the
    // object is scanned again.
    const auto before = properties.MemberBegin();
    properties.AddMember(Value(key.c_str(), rapidjson::SizeType(key.size()), allocator), value, allocator);
    if (properties.MemberBegin() == before)
        slot = &(properties.MemberEnd() - 1)->value;
    else
        *s = Slots(properties); // the members moved as they grew
}

// A page flag kept as it is, or its default added.
void setMember(Value& properties, const char* key, bool fallback, Document::AllocatorType& allocator)
{
    if (!properties.HasMember(key))
        properties.AddMember(Value(key, allocator), Value(fallback), allocator);
}

// The project file is written only after the last record has been taken in, so a wrong column
// count, an unknown variable or an unknown alarm ends with 2 and leaves the file as it was.
int importCsv(const char* csvPath, const char* projectPath)
{
    std::string text, bytes;
    Document project;
    if (!readFile(csvPath, &text) || !parse(projectPath, &bytes, &project))
        return 2;
    auto& allocator = project.GetAllocator();
    Value& variables = project["variables"];
    // The pointers hold because the variables array itself never grows here; only the objects
    // inside it do. Of two variables with the same name, emplace keeps the first.
    std::unordered_map<std::string_view, Value*> byName;
    for (Value& variable : variables.GetArray())
        byName.emplace(view(variable["name"]), &variable);

    CsvReader reader(text);
    std::vector<std::string> r;
    reader.next(&r); // the header
    Value* variable = nullptr;
    Value none(rapidjson::kObjectType);
    // Slots can only be built from an object, so it starts from an empty one and is replaced at
    // the first record.
    Slots s(none);
    Type type;
    while (reader.next(&r)) {
        // The 16 columns that exportCsv() writes; the indexes up to r[15] below depend on this
        // check.
        if (r.size() != 16)
            return 2;
        const auto found = byName.find(r[0]);
        if (found == byName.end())
            return 2;
        // The setup runs when the variable changes, and exported records of one variable follow
        // each other. If a file returns to a variable later, the setup runs again and merely
        // writes the same switches.
        if (found->second != variable) {
            variable = found->second;
            type = typeOf(view((*variable)["type"]));
            if (!variable->HasMember("properties"))
                variable->AddMember("properties", Value(rapidjson::kObjectType), allocator);
            // Taken after the member is sure to exist, since adding it may move the variable's
            // members and leave an earlier reference dangling.
            Value& properties = (*variable)["properties"];
            s = Slots(properties);
            // The page saves its whole state: the other tables' alarms off, its two event flags.
            for (int other = 0; other < alarmIds; ++other) {
                // For a float these are Boolean and BitArray; its own six alarms are left to their
                // records.
                const auto& rows = rowsOf(type.table);
                if (std::find(rows.begin(), rows.end(), AlarmId(other)) == rows.end())
                    set(properties, &s, AlarmId(other), Enabled, Value(false), allocator);
            }
            setMember(properties, "Alarming:EventOnDataChange", false, allocator);
            setMember(properties, "Alarming:EventOnUserInputOnly", true, allocator);
        }
        Value& properties = (*variable)["properties"];
        int id = 0;
        while (id < alarmIds && r[1] != idNames[id])
            ++id;
        if (id == alarmIds)
            return 2;
        const AlarmId alarm = AlarmId(id);
        // The cell's text is copied into the document's allocator, because plain is gone when the
        // lambda returns.
        const auto text = [&](const std::string& cell) {
            const std::string plain = unguarded(cell);
            return Value(plain.c_str(), rapidjson::SizeType(plain.size()), allocator);
        };
        set(properties, &s, alarm, Enabled, Value(r[3] == "true"), allocator);
        (*variable)["alarming"] = r[15] == "true";
        // Whatever name, priority or limit the project already held for this alarm stays there
        // unchanged.
        if (r[3] != "true")
            continue; // of an alarm that is off the page stores only the switch
        set(properties, &s, alarm, Name, text(r[4]), allocator);
        set(properties, &s, alarm, Priority, Value(int(toNumber(r[5]))), allocator);
        set(properties, &s, alarm, AckType, text(r[6]), allocator);
        set(properties, &s, alarm, Area, text(r[7]), allocator);
        set(properties, &s, alarm, Description, text(r[8]), allocator);
        set(properties, &s, alarm, AllowLog, Value(r[9] == "true"), allocator);
        // The reverse of shown(): a deadband cell of 1 is stored as 0.01, while limit and change
        // are stored as read.
        if (alarm <= LoLo) {
            set(properties, &s, alarm, Limit, Value(toNumber(r[10])), allocator);
            set(properties, &s, alarm, Deadband, Value(toNumber(r[11]) / 100.0), allocator);
        } else if (alarm == Roc) {
            set(properties, &s, alarm, RocChange, Value(toNumber(r[10])), allocator);
            set(properties, &s, alarm, RocTime, Value(unsigned(toNumber(r[11]))), allocator);
        } else if (alarm == Bool || alarm == Bits) {
            set(properties, &s, alarm, AlarmOn, text(r[12]), allocator);
            if (alarm == Bits) {
                set(properties, &s, alarm, InvertMask, Value(unsigned(std::stoul(r[13], nullptr, 16))), allocator);
                set(properties, &s, alarm, SelectMask, Value(unsigned(std::stoul(r[14], nullptr, 16))), allocator);
            }
        }
    }
    return writeProject(project, projectPath) ? 0 : 2;
}

int apply(const char* sourceName, const char* projectPath)
{
    std::string bytes;
    Document project;
    if (!parse(projectPath, &bytes, &project))
        return 2;
    auto& allocator = project.GetAllocator();
    Value* source = nullptr;
    for (Value& variable : project["variables"].GetArray())
        if (view(variable["name"]) == sourceName)
            source = &variable;
    if (!source)
        return 2;
    const Table table = typeOf(view((*source)["type"])).table;
    // Pointers into the source's members, which hold because the loop below skips the source and
    // so never changes it.
    std::vector<const Value::Member*> settings; // the source's alarm settings
    for (const auto& m : (*source)["properties"].GetObject())
        if (view(m.name).substr(0, 9) == "Alarming:")
            settings.push_back(&m);
    const std::string placeholder = "{variable}";
    const std::vector<AlarmId>& rows = rowsOf(table);
    for (Value& variable : project["variables"].GetArray()) {
        // Tables are compared, not types, so the settings of a float also go to an int8, whose
        // limits are then fitted to its range.
        if (&variable == source || typeOf(view(variable["type"])).table != table)
            continue;
        // Built anew from the target's other properties plus the source's alarm settings. An old
        // alarm setting of the target that the source lacks is thereby dropped instead of
        // surviving.
        Value properties(rapidjson::kObjectType);
        if (variable.HasMember("properties"))
            for (auto& m : variable["properties"].GetObject())
                if (view(m.name).substr(0, 9) != "Alarming:")
                    properties.AddMember(m.name, m.value, allocator); // moves
        const Type target = typeOf(view(variable["type"]));
        for (const Value::Member* m : settings) {
            // A deep copy: moving the value would empty the source's setting before the next
            // target gets it.
            Value value(m->value, allocator);
            AlarmId id;
            Field field;
            // The order of the tests matters, as field has a value only once splitKey() has
            // returned true.
            if (value.IsNumber() && splitKey(view(m->name), &id, &field) && field == Limit) {
                // The target type's range and rounding, as the page loads it.
                const double limit = std::clamp(value.GetDouble(), target.lowest, target.highest);
                // On an int8 a limit of 90.5 becomes 91, and 300 becomes 127. Beyond 9e18 the
                // rounded number might not fit an int64, whose end is near 9.22e18, so it stays a
                // double.
                if (target.integer && std::abs(limit) < 9e18)
                    value.SetInt64(std::int64_t(std::round(limit)));
                else
                    value.SetDouble(limit);
            }
            // Lets one text serve many variables: with a target named Pump1, "{variable} high"
            // becomes "Pump1 high".
            if (value.IsString() && view(value).find(placeholder) != std::string_view::npos) {
                std::string text(view(value));
                for (std::size_t at; (at = text.find(placeholder)) != std::string::npos;)
                    text.replace(at, placeholder.size(), view(variable["name"]));
                value.SetString(text.c_str(), rapidjson::SizeType(text.size()), allocator);
            }
            // The key is copied as well, since the source keeps its own and each target needs one.
            properties.AddMember(Value(m->name, allocator), value, allocator);
        }
        // As the page saves: the alarms of the other tables off.
        for (int other = 0; other < alarmIds; ++other)
            if (std::find(rows.begin(), rows.end(), AlarmId(other)) == rows.end()) {
                const std::string key = std::string("Alarming:") + idNames[other] + ":Enabled";
                // The source may have brought this switch along; adding it again would put the
                // same key in the object twice.
                if (!properties.HasMember(key.c_str()))
                    properties.AddMember(Value(key.c_str(), rapidjson::SizeType(key.size()), allocator), Value(false),
                                         allocator);
            }
        if (variable.HasMember("properties"))
            variable["properties"] = properties;
        else
            variable.AddMember("properties", properties, allocator);
        // Alarming is switched on in each target, whatever it was before and whatever the source
        // has.
        if (variable.HasMember("alarming"))
            variable["alarming"] = true;
        else
            variable.AddMember("alarming", true, allocator);
    }
    return writeProject(project, projectPath) ? 0 : 2;
}

struct Finding
{
    // An index into the variables. Their count, one past the last index, marks a finding about the
    // whole project, which also sorts it to the end.
    std::size_t variable;
    // The row in the variable's alarm table, or -1 for a finding about the variable itself, which
    // sorts it before its alarms.
    int row;
    // This and level point to string literals, so nothing has to free them.
    const char* id;
    const char* level;
    std::string alarm;
    std::string text;
};

std::string format(double d)
{
    std::string out;
    appendNumber(&out, d);
    return out;
}

int review(const char* projectPath, const char* jsonPath)
{
    std::string bytes;
    Document project;
    if (!parse(projectPath, &bytes, &project))
        return 2;
    const Value& variables = project["variables"];
    std::vector<Finding> findings;
    // Maps each alarm name to its uses, as variable index and row. The views stay valid because
    // the file's bytes live until the end of the function.
    std::unordered_map<std::string_view, std::vector<std::pair<std::size_t, int>>> names;
    // An ordered map, so the areas come out in the same sorted order on each run.
    std::map<std::string_view, int> byArea;
    int byBand[3] = {0, 0, 0};
    int enabledAlarms = 0;
    for (std::size_t index = 0; index < variables.Size(); ++index) {
        // Slots wants a mutable value, though nothing is changed through it here.
        Value& variable = const_cast<Value&>(variables[rapidjson::SizeType(index)]);
        const Type type = typeOf(view(variable["type"]));
        Value empty(rapidjson::kObjectType);
        const auto props = variable.FindMember("properties");
        const Slots s(props != variable.MemberEnd() ? props->value : empty);
        const bool alarming = boolOr(variable.HasMember("alarming") ? &variable["alarming"] : nullptr, false);
        std::vector<Alarm> alarms;
        for (AlarmId id : rowsOf(type.table))
            alarms.push_back(shown(s, id, type));
        // Works on the current variable through references to index and alarms. A negative row has
        // no alarm to name, so that field is left empty.
        const auto add = [&](int row, const char* id, const char* level, std::string text) {
            findings.push_back({index, row, id, level, row < 0 ? std::string() : idNames[alarms[std::size_t(row)].id],
                                std::move(text)});
        };
        if (type.table == Analog) {
            // Goes from HiHi down to LoLo and compares each enabled level with the nearest enabled
            // one above it. With HiHi at 90, Hi off and Lo at 95, the finding reads "LO at 95 is
            // not below HI_HI at 90". Equal levels count as wrong too.
            double previous = std::numeric_limits<double>::infinity();
            int above = -1;
            for (int row = 0; row < 4; ++row) {
                const Alarm& a = alarms[std::size_t(row)];
                if (!a.enabled)
                    continue;
                if (above >= 0 && a.first >= previous) {
                    add(row, "level-order", "error",
                        std::string(typeTexts[row]) + " at " + format(a.first) + " is not below " +
                            typeTexts[above] + " at " + format(previous));
                    // One finding per variable is enough, since the levels after a misplaced one
                    // have no sound value to be compared with.
                    break;
                }
                previous = a.first;
                above = row;
            }
            // Looks at the stored limit, because the shown one is already clamped and could never
            // be out of range: a 300 on a uint8 is reported as 300, not 255.
            for (int row = 0; row < 4; ++row)
                if (alarms[std::size_t(row)].enabled &&
                    (alarms[std::size_t(row)].stored < type.lowest || alarms[std::size_t(row)].stored > type.highest))
                    add(row, "level-out-of-range", "error", "the store holds the limit " +
                                                                format(alarms[std::size_t(row)].stored));
        }
        int enabled = 0;
        for (std::size_t row = 0; row < alarms.size(); ++row) {
            const Alarm& a = alarms[row];
            if (!a.enabled)
                continue;
            ++enabled;
            // Looks only at earlier rows and stops at the first match, so three alarms of one name
            // give two findings.
            for (std::size_t other = 0; other < row; ++other)
                if (alarms[other].enabled && alarms[other].name == a.name) {
                    add(int(row), "duplicate-name", "error", "the name \"" + std::string(a.name) + "\" is used twice");
                    break;
                }
            if (a.name.empty())
                add(int(row), "empty-name", "warning", "the alarm has no name");
            if (a.description.empty())
                add(int(row), "missing-description", "info", "the alarm has no description");
            // The id has to be tested as well, since second is a deadband for the level alarms but
            // a time for Roc.
            if (a.id <= LoLo && a.second == 0.0)
                add(int(row), "zero-deadband", "warning", "the deadband is 0");
            if (a.id == Roc && a.second == 0.0)
                add(int(row), "zero-rate-time", "warning", "the time of the rate of change is 0");
            // Names are collected even when the variable's alarming is off, while the counts below
            // take only alarms that can really go off.
            if (!a.name.empty())
                names[a.name].emplace_back(index, int(row));
            if (alarming) {
                ++enabledAlarms;
                ++byArea[a.area];
                // Priorities 1 to 399 fall in band 0, 400 to 699 in band 1 and 700 to 1000 in band
                // 2; shown() has already clamped them to that range.
                ++byBand[a.priority <= 399 ? 0 : a.priority <= 699 ? 1 : 2];
            }
        }
        if (enabled > 0 && !alarming)
            add(-1, "enabled-while-alarming-off", "warning", std::to_string(enabled) + " alarm(s) enabled");
    }
    // Uses were added in variable order, so if the first and the last belong to the same variable,
    // all do, and duplicate-name has covered them. The hash map's own order does not matter, as
    // the findings are sorted below.
    for (const auto& [name, uses] : names)
        if (uses.size() > 1 && uses.front().first != uses.back().first)
            for (const auto& [index, row] : uses)
                findings.push_back({index, row, "name-in-other-variable", "warning", std::string(),
                                    "the name \"" + std::string(name) + "\" is also used elsewhere"});
    const double targets[3] = {80.0, 15.0, 5.0}, tolerance = 5.0;
    // Testing enabledAlarms here also keeps the division below from a zero divisor.
    for (int band = 0; band < 3 && enabledAlarms > 0; ++band) {
        const double share = 100.0 * byBand[band] / enabledAlarms;
        // With 7, 2 and 1 alarms the shares are 70, 20 and 10 percent. Band 0 is 10 points off and
        // reported; the other two are exactly 5 off, which is still allowed.
        if (std::abs(share - targets[band]) > tolerance)
            findings.push_back({variables.Size(), 0, "band-off-target", "warning", std::string(),
                                format(share) + " % of the enabled alarms are in band " + std::to_string(band)});
    }
    // Stable, so that findings on the same row keep the order of the checks above and the output
    // is the same on each run.
    std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
        return a.variable != b.variable ? a.variable < b.variable : a.row < b.row;
    });

    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    w.Key("variables");
    w.Uint(variables.Size());
    w.Key("enabledAlarms");
    w.Int(enabledAlarms);
    w.Key("findings");
    w.StartArray();
    for (const Finding& f : findings) {
        w.StartObject();
        w.Key("id");
        w.String(f.id);
        w.Key("level");
        w.String(f.level);
        w.Key("variable");
        // A finding about the whole project has no variable to look up, and indexing with its
        // number would run past the array.
        if (f.variable < variables.Size()) {
            const Value& name = variables[rapidjson::SizeType(f.variable)]["name"];
            w.String(name.GetString(), name.GetStringLength());
        } else {
            w.String("");
        }
        w.Key("alarm");
        w.String(f.alarm.c_str(), rapidjson::SizeType(f.alarm.size()));
        w.Key("text");
        w.String(f.text.c_str(), rapidjson::SizeType(f.text.size()));
        w.EndObject();
    }
    w.EndArray();
    w.Key("byArea");
    w.StartObject();
    for (const auto& [area, count] : byArea) {
        w.Key(area.data(), rapidjson::SizeType(area.size()));
        w.Int(count);
    }
    w.EndObject();
    w.Key("byBand");
    w.StartArray();
    for (int count : byBand)
        w.Int(count);
    w.EndArray();
    w.EndObject();
    std::printf("%zu finding(s) in %u variables.\n", findings.size(), variables.Size());
    // The size is passed along, so the text is written without its closing zero.
    return writeFile(jsonPath, buffer.GetString(), buffer.GetSize()) ? 0 : 2;
}

} // namespace

int main(int argc, char** argv)
{
    // Each command takes exactly two arguments; another count or an unknown command falls through
    // to the usage text. The exit code is 1 for that, 2 for a command that failed and 0 for
    // success.
    if (argc == 4) {
        const std::string_view command = argv[1];
        if (command == "export")
            return exportCsv(argv[2], argv[3]);
        if (command == "import")
            return importCsv(argv[2], argv[3]);
        if (command == "apply")
            return apply(argv[2], argv[3]);
        if (command == "review")
            return review(argv[2], argv[3]);
    }
    std::fprintf(stderr, "usage: native_floor export PROJECT CSV | import CSV PROJECT | apply NAME PROJECT | "
                         "review PROJECT JSON\n");
    return 1;
}
