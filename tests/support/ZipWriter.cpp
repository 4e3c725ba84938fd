#include "ZipWriter.h"

#include <zip.h>

namespace QorTest {

namespace {

[[noreturn]] void Fail(const char* AStep, zip_error_t* AError)
{
    qFatal("MakeZip: %s failed: %s", AStep, zip_error_strerror(AError));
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
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (buffer == nullptr)
        Fail("creating the buffer", &error);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (archive == nullptr)
        Fail("opening the buffer", &error);
    zip_source_keep(buffer); // survives zip_close, which would free it

    const zip_int32_t method = AMethod == TZipMethod::Store ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
    for (const auto& [name, data] : AEntries) {
        // The bytes are referenced, not copied: AEntries outlives zip_close.
        zip_source_t* source = zip_source_buffer(archive, data.constData(), zip_uint64_t(data.size()), 0);
        if (source == nullptr)
            Fail("adding data", zip_get_error(archive));
        const zip_int64_t index = zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            Fail(qPrintable(QStringLiteral("adding \"%1\"").arg(name)), zip_get_error(archive));
        }
        if (zip_set_file_compression(archive, zip_uint64_t(index), method, 0) != 0
            || zip_file_set_mtime(archive, zip_uint64_t(index), 946684800 /* 2000-01-01 */, 0) != 0)
            Fail("setting entry attributes", zip_get_error(archive));
    }
    if (zip_close(archive) != 0)
        Fail("writing the archive", zip_get_error(archive));

    zip_stat_t st;
    if (zip_source_stat(buffer, &st) != 0 || zip_source_open(buffer) != 0)
        Fail("reading the archive back", zip_source_error(buffer));
    QByteArray result(qsizetype(st.size), Qt::Uninitialized);
    if (zip_source_read(buffer, result.data(), st.size) != zip_int64_t(st.size))
        Fail("reading the archive back", zip_source_error(buffer));
    zip_source_close(buffer);
    zip_source_free(buffer);
    return result;
}

} // namespace QorTest
