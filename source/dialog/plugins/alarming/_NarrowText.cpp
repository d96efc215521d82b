#include "source/dialog/plugins/alarming/_NarrowText.h"

#include <QByteArray>
#include <QCoreApplication>

#if defined(_WIN32)
#include <windows.h>
#endif

#include <algorithm>
#include <string>
#include <utility>

namespace vel::variable::dialog::plugins {

QString fromNarrow(const vel::kor::SharedString& text)
{
    const int length = int(std::min<std::uint32_t>(text.length(), INT32_MAX));
#if defined(_WIN32)
    return QString::fromLocal8Bit(text.begin, length);
#else
    return QString::fromUtf8(text.begin, length);
#endif
}

vel::kor::SharedString toNarrow(const QString& text)
{
#if defined(_WIN32)
    const QByteArray bytes = text.toLocal8Bit();
#else
    const QByteArray bytes = text.toUtf8();
#endif
    vel::kor::SharedString narrow;
    narrow.assign(bytes.constData(), std::uint32_t(bytes.size()));
    return narrow;
}

#if defined(_WIN32)
bool canNarrow(const QString& text)
{
    // UTF-8 as the ANSI code page takes no best-fit flag, and holds everything.
    if (text.isEmpty() || GetACP() == CP_UTF8)
        return true;
    BOOL usedDefault = FALSE;
    const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, reinterpret_cast<LPCWCH>(text.utf16()),
                                           text.size(), nullptr, 0, nullptr, &usedDefault);
    return length > 0 && !usedDefault;
}
#else
bool canNarrow(const QString&)
{
    return true;
}
#endif

QString narrowCodePageName()
{
#if defined(_WIN32)
    if (GetACP() != CP_UTF8)
        return QCoreApplication::translate("vel::variable::dialog::plugins::NarrowTextHint", "Windows code page %1")
            .arg(GetACP());
#endif
    return QStringLiteral("UTF-8");
}

namespace {

bool isAscii(const char* text, std::uint32_t length)
{
    unsigned char high = 0;
    for (std::uint32_t i = 0; i < length; ++i)
        high |= static_cast<unsigned char>(text[i]);
    return high < 0x80;
}

} // namespace

// ASCII is the same in every code page the host may use: copied straight into
// the QString's own buffer when it has one of its own that is large enough.
// A text as the target has it already (the same variable loaded again, the
// same acknowledgement type) is left as it is, shared or not.
bool assignFromNarrow(QString& target, const vel::kor::SharedString& text)
{
    const std::uint32_t length = text.length();
    const auto* in = reinterpret_cast<const unsigned char*>(text.begin);
    // Mostly the text is the one shown already: one pass finds that.
    if (std::uint32_t(target.size()) == length) {
        const QChar* shown = target.constData();
        std::uint32_t i = 0;
        while (i < length && in[i] < 0x80 && shown[i].unicode() == in[i])
            ++i;
        if (i == length)
            return false;
    }
    if (!isAscii(text.begin, length)) {
        QString wide = fromNarrow(text);
        const bool changed = wide != target;
        target = std::move(wide);
        return changed;
    }
    if (length <= std::uint32_t(target.capacity()) && target.isDetached())
        target.resize(int(length));
    else
        target = QString(int(std::min<std::uint32_t>(length, INT32_MAX)), Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(target.data());
    for (int i = 0; i < target.size(); ++i)
        out[i] = in[i];
    return true;
}

void assignToNarrow(vel::kor::SharedString& target, const QString& text)
{
    char buffer[256];
    const int length = text.size();
    if (length <= int(sizeof buffer)) {
        const QChar* in = text.constData();
        int i = 0;
        for (; i < length && in[i].unicode() < 0x80; ++i)
            buffer[i] = char(in[i].unicode());
        if (i == length) {
            target.assign(buffer, std::uint32_t(length));
            return;
        }
    }
#if defined(_WIN32)
    const QByteArray bytes = text.toLocal8Bit();
#else
    const QByteArray bytes = text.toUtf8();
#endif
    target.assign(bytes.constData(), std::uint32_t(bytes.size()));
}

QString fromWide(const vel::kor::SharedWideString& text)
{
    const std::size_t length = std::char_traits<vel::kor::WideChar>::length(text.c_str());
    return QString(reinterpret_cast<const QChar*>(text.c_str()), int(std::min<std::size_t>(length, INT32_MAX)));
}

vel::kor::SharedWideString toWide(const QString& text)
{
    return vel::kor::SharedWideString(toNarrow(text));
}

} // namespace vel::variable::dialog::plugins
