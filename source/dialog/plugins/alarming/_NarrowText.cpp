#include "source/dialog/plugins/alarming/_NarrowText.h"

#include <QByteArray>

#include <string>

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
