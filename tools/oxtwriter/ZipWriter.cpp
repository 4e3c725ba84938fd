/*
 * Builds a zip archive entirely in memory with libzip. A growable buffer source is opened as an
 * archive, and each entry is added from a source that references its bytes. Closing the archive
 * writes it into the buffer, which is then read back into a QByteArray. Every libzip failure goes
 * through Fail, which throws EFCreateError naming the step and libzip's message.
 */
#include "ZipWriter.h"

#include "platform/Exception.h"

#include <zip.h>

#include <memory>

namespace QorPack {

namespace {

// Never returns; AError is the libzip error of the failing object, and its message follows the
// step name.
[[noreturn]] void Fail(const QString& AStep, zip_error_t* AError)
{
    throw EFCreateError(QStringLiteral("Cannot build zip archive: %1 failed: %2")
                            .arg(AStep, QString::fromLocal8Bit(zip_error_strerror(AError))));
}

} // namespace

QByteArray MakeZip(const QList<QPair<QString, QByteArray>>& AEntries, TZipMethod AMethod)
{
    // libzip writes nothing at all for an archive without entries; an empty archive is its
    // end-of-central-directory record alone.
    if (AEntries.isEmpty())
        return QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0');

    // libzip writes the archive into a buffer source, which is then read back.
    zip_error_t error;
    zip_error_init(&error);
    // Created with no initial data; libzip grows it as zip_close writes the archive.
    std::unique_ptr<zip_source_t, decltype(&zip_source_free)> buffer(zip_source_buffer_create(nullptr, 0, 0, &error),
                                                                     &zip_source_free);
    if (!buffer)
        Fail(QStringLiteral("creating the buffer"), &error);
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error),
                                                          &zip_discard);
    if (!archive)
        Fail(QStringLiteral("opening the buffer"), &error);
    // Taken only after a successful open, so the buffer has two references: the archive releases
    // one when it closes, and the unique_ptr releases the other after the read back.
    zip_source_keep(buffer.get()); // the archive holds a reference of its own

    const zip_int32_t method = AMethod == TZipMethod::Store ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
    for (const auto& [name, data] : AEntries) {
        // The bytes are referenced, not copied: AEntries outlives zip_close.
        zip_source_t* source = zip_source_buffer(archive.get(), data.constData(), zip_uint64_t(data.size()), 0);
        if (source == nullptr)
            Fail(QStringLiteral("adding data"), zip_get_error(archive.get()));
        // No overwrite flag is passed, so a name already present makes the add fail; on failure
        // the source still belongs to the caller and is freed below.
        const zip_int64_t index = zip_file_add(archive.get(), name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            Fail(QStringLiteral("adding \"%1\"").arg(name), zip_get_error(archive.get()));
        }
        if (zip_set_file_compression(archive.get(), zip_uint64_t(index), method, 0) != 0
            || zip_file_set_mtime(archive.get(), zip_uint64_t(index), 946684800 /* 2000-01-01 */, 0) != 0)
            Fail(QStringLiteral("setting entry attributes"), zip_get_error(archive.get()));
    }
    // If writing fails, the archive stays open and zip_discard drops it when the unique_ptr goes
    // out of scope.
    if (zip_close(archive.get()) != 0)
        Fail(QStringLiteral("writing the archive"), zip_get_error(archive.get()));
    archive.release(); // zip_close freed it

    zip_stat_t st;
    if (zip_source_stat(buffer.get(), &st) != 0 || zip_source_open(buffer.get()) != 0)
        Fail(QStringLiteral("reading the archive back"), zip_source_error(buffer.get()));
    QByteArray result(qsizetype(st.size), Qt::Uninitialized);
    const zip_int64_t read = zip_source_read(buffer.get(), result.data(), st.size);
    zip_source_close(buffer.get());
    if (read != zip_int64_t(st.size))
        Fail(QStringLiteral("reading the archive back"), zip_source_error(buffer.get()));
    return result;
}

} // namespace QorPack
