// The host's project-file reader on any bytes, beside a reference: RapidJSON's
// own document in strict mode. What the reference refuses the host refuses;
// what the host reads and writes back unedited is, to the reference, the same
// document, every member in its place and every number's text as it was; and
// what it writes it reads back the same.
#include "project/Project.h"
#include "projectfile/ProjectFile.h"
#include "projectfile/ProjectReader.h"

#include <rapidjson/document.h>

#include <cstdlib>
#include <cstring>

namespace {

using Document = rapidjson::Document;
constexpr unsigned strict = rapidjson::kParseValidateEncodingFlag | rapidjson::kParseNumbersAsStringsFlag;

// Equal with the members in the same order: numbers are texts here, so their
// forms must be the same too.
bool same(const rapidjson::Value& a, const rapidjson::Value& b)
{
    if (a.GetType() != b.GetType())
        return false;
    if (a.IsString())
        return a.GetStringLength() == b.GetStringLength()
            && std::memcmp(a.GetString(), b.GetString(), a.GetStringLength()) == 0;
    if (a.IsArray()) {
        if (a.Size() != b.Size())
            return false;
        for (rapidjson::SizeType i = 0; i < a.Size(); ++i)
            if (!same(a[i], b[i]))
                return false;
        return true;
    }
    if (a.IsObject()) {
        if (a.MemberCount() != b.MemberCount())
            return false;
        for (auto x = a.MemberBegin(), y = b.MemberBegin(); x != a.MemberEnd(); ++x, ++y)
            if (!same(x->name, y->name) || !same(x->value, y->value))
                return false;
        return true;
    }
    return a == b; // true, false, null
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto* text = reinterpret_cast<const char*>(data);
    Document reference;
    reference.Parse<strict>(text, size);

    vel::host::Project project;
    QString error;
    const bool read = vel::host::ProjectFile::parse(project, QByteArray(text, int(size)), &error);
    // Read in parts of a few bytes, as a large file is: the same outcome.
    vel::host::Project inParts;
    QString partsError;
    if (vel::host::ProjectReader::read(text, size, inParts, &partsError, 8) != read || partsError != error
        || vel::host::ProjectFile::toJson(inParts) != vel::host::ProjectFile::toJson(project))
        std::abort();
    if (!read) {
        if (error.isEmpty() || !project.variables().empty())
            std::abort();
        return 0;
    }
    if (reference.HasParseError())
        std::abort(); // the host read what is not JSON
    const QByteArray written = vel::host::ProjectFile::toJson(project);
    Document back;
    back.Parse<strict>(written.constData(), std::size_t(written.size()));
    if (back.HasParseError() || !same(reference, back))
        std::abort(); // the host's reading changed the document
    vel::host::Project again;
    if (!vel::host::ProjectFile::parse(again, written, &error) || vel::host::ProjectFile::toJson(again) != written)
        std::abort();
    return 0;
}
