#pragma once

#include <QFile>
#include <QIODevice>
#include <QSaveFile>
#include <QString>

#include <cstddef>

namespace vel::host {

// Where a project's new text goes on its way to the file: compared with the
// file's text first, and written (through a QSaveFile, atomically) only from
// the first difference on, so that a save that changes nothing leaves the
// file alone, its bytes and its time. The new file keeps the old one's mode
// and owner where the user may set them.
class SavingDevice : public QIODevice
{
public:
    explicit SavingDevice(const QString& path);

    // After the last write: true when the file holds the text now (written or
    // as it was); else false with the system's message and the file's name.
    bool commit(QString* error);
    // Whether commit left the file as it was.
    bool unchanged() const { return m_unchanged; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool startSaving();
    bool saveWrite(const char* data, qint64 size);
    QString systemError(int code) const;

    QString m_path;
    QFile m_old;
    const char* m_oldText = nullptr;
    std::size_t m_oldSize = 0;
    std::size_t m_same = 0; // bytes so far equal to the old text's
    QSaveFile m_save;
    bool m_saving = false;
    bool m_unchanged = false;
    int m_errno = 0; // of the first failure the system told
    QString m_error;
};

} // namespace vel::host
