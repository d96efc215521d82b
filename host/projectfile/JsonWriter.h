#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <utility>
#include <vector>

class QIODevice;
class QJsonArray;
class QJsonObject;

namespace vel::host {

// Writes JSON piece by piece, indented by four spaces a level, so that a large
// document never has to be built in memory first. Collects the text in a buffer
// that goes to the device whenever it is full.
class JsonWriter
{
public:
    // Without a device the text stays in the buffer (see text()).
    explicit JsonWriter(QIODevice* device = nullptr);

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // The key of the next member of the open object.
    void key(const QString& name);
    void value(const QJsonValue& value);
    // The same for texts, truth values and numbers, without a QJsonValue made for each.
    void value(const QString& text);
    void value(bool on);
    void value(double number);
    // A key as a file had it, quoted.
    void keyText(const QByteArray& quoted);
    // A value as a file had it (valid JSON): its texts, numbers and keys as they
    // are, its objects and arrays laid out as the writer lays out its own.
    void valueText(const QByteArray& text);

    // What value() writes for a text (quoted) and for a number: whole numbers
    // of a double's exact range as their digits, others as the shortest text
    // that reads back as the same double (std::to_chars); the same in every Qt version.
    static QByteArray textOf(const QString& text);
    static QByteArray numberText(double number);
    // Whether the host writes number as these bytes.
    static bool writesNumberAs(double number, const char* text, std::size_t size);
    // A lone surrogate (half of a pair, no character of its own) goes out as
    // QString::toUtf8 has it, a '?', which the project reader takes back; or
    // escaped as Qt's JSON writer has it (\ud800), which that reader refuses.
    enum class LoneSurrogates { Replaced, Escaped };
    // Appends a text as value() writes it: quoted, in UTF-8, with quotes,
    // backslashes and control characters escaped.
    static void appendText(QByteArray* out, const QString& text, LoneSurrogates lone = LoneSurrogates::Replaced);
    // A pointer would be taken for a bool: pass a QString.
    void value(const char*) = delete;

    // An object's members sorted by key (their UTF-16 text), the order value() writes them in.
    using Members = std::vector<std::pair<QString, QJsonValue>>;
    static Members sortedMembers(const QJsonObject& object);

    // A writer for more members of this one's open array, into a text of its
    // own, so that parts can be written side by side: first when nothing comes
    // before the part in the array, size the bytes it will likely take (that
    // room is taken on the calling thread).
    JsonWriter part(bool first, int size) const;
    // A part's text, after what this writer has.
    void append(const JsonWriter& part);

    // Writes out what the buffer holds; false when the device refused it.
    bool flush();
    // Ends the document with a line break and flushes.
    bool finish();
    const QByteArray& text() const { return m_buffer; }

private:
    void beforeValue();
    void close(char bracket);
    void newLine();
    void writeNumber(double number);
    void writeObject(const QJsonObject& object);
    void writeArray(const QJsonArray& array);

    struct WrittenKey
    {
        QString text;
        QByteArray written; // quoted and escaped, with the colon
    };

    QIODevice* m_device;
    QByteArray m_buffer;
    // Room for the keys of every part a project was read in (up to 64 of
    // them): each part has its own text of each key.
    std::vector<WrittenKey> m_writtenKeys = std::vector<WrittenKey>(8192);
    int m_depth = 0;
    bool m_first = true; // no member yet in the open object or array
    bool m_afterKey = false;
    bool m_failed = false;
};

} // namespace vel::host
