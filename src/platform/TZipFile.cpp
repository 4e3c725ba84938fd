#include "platform/TZipFile.h"

#include "platform/Exception.h"

#include <QIODevice>
#include <QSet>

#include <zip.h>

#include <algorithm>

// libzip reads the archive through this callback source instead of a copy of the stream: the
// archive can be large (dictionary data) and only a few of its entries are ever read.
// libzip seeks freely (central directory at the end, local headers, entry data), so the device
// must be random access. The device is borrowed and may be moved by others between our calls,
// so every read seeks to the position libzip expects.
struct TZipFile::TStreamSource
{
    explicit TStreamSource(QIODevice* ADevice)
        : Device(ADevice)
        , Size(zip_uint64_t(std::max<qint64>(ADevice->size(), 0)))
    {
        zip_error_init(&Error);
    }
    ~TStreamSource() { zip_error_fini(&Error); }

    static zip_int64_t Callback(void* AUserData, void* AData, zip_uint64_t ALength, zip_source_cmd_t ACommand);
    zip_int64_t ReadData(char* AData, zip_uint64_t ALength);
    zip_int64_t Fail(int AZipError, const QString& ACause = {});

    QIODevice* Device;
    // The size is taken once: the archive's layout is computed from it when it opens.
    zip_uint64_t Size;
    zip_uint64_t Position = 0;
    zip_error_t Error;
    QString DeviceError; // why the device failed, for a message better than libzip's "Read error"
};

zip_int64_t TZipFile::TStreamSource::Fail(int AZipError, const QString& ACause)
{
    zip_error_set(&Error, AZipError, 0);
    DeviceError = ACause;
    return -1;
}

zip_int64_t TZipFile::TStreamSource::ReadData(char* AData, zip_uint64_t ALength)
{
    if (!Device->isOpen() || !Device->isReadable())
        return Fail(ZIP_ER_READ, QStringLiteral("stream is not open for reading"));
    if (Position >= Size)
        return 0;
    const qint64 wanted = qint64(std::min(ALength, Size - Position));
    if (Device->pos() != qint64(Position) && !Device->seek(qint64(Position)))
        return Fail(ZIP_ER_SEEK, Device->errorString());
    qint64 done = 0;
    while (done < wanted) {
        const qint64 n = Device->read(AData + done, wanted - done);
        if (n < 0)
            return Fail(ZIP_ER_READ, Device->errorString());
        if (n == 0)
            break; // the stream shrank: libzip sees a short read and reports the damage
        done += n;
    }
    Position += zip_uint64_t(done);
    return done;
}

zip_int64_t TZipFile::TStreamSource::Callback(void* AUserData, void* AData, zip_uint64_t ALength,
                                              zip_source_cmd_t ACommand)
{
    auto* self = static_cast<TStreamSource*>(AUserData);
    switch (ACommand) {
    case ZIP_SOURCE_OPEN:
        self->Position = 0;
        return 0;
    case ZIP_SOURCE_READ:
        return self->ReadData(static_cast<char*>(AData), ALength);
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        if (ALength < sizeof(zip_stat_t))
            return self->Fail(ZIP_ER_INVAL);
        auto* st = static_cast<zip_stat_t*>(AData);
        zip_stat_init(st);
        st->size = self->Size;
        st->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&self->Error, AData, ALength);
    case ZIP_SOURCE_FREE:
        return 0; // the context belongs to the TZipFile
    case ZIP_SOURCE_SEEK: {
        const zip_int64_t to = zip_source_seek_compute_offset(self->Position, self->Size, AData, ALength, &self->Error);
        if (to < 0)
            return -1;
        self->Position = zip_uint64_t(to);
        return 0;
    }
    case ZIP_SOURCE_TELL:
        return zip_int64_t(self->Position);
    case ZIP_SOURCE_ACCEPT_EMPTY:
        return 0; // an empty stream is not an (empty) archive
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL,
                                              ZIP_SOURCE_SUPPORTS, ZIP_SOURCE_ACCEPT_EMPTY, -1);
    default:
        return self->Fail(ZIP_ER_OPNOTSUPP);
    }
}

namespace {

QString ZipErrorText(zip_error_t* AError)
{
    return QString::fromUtf8(zip_error_strerror(AError));
}

struct TZipFileCloser
{
    void operator()(zip_file_t* AFile) const { zip_fclose(AFile); }
};

} // namespace

TZipFile::TZipFile() = default;

TZipFile::~TZipFile()
{
    Close();
}

void TZipFile::Open(QIODevice* AStream)
{
    Close();
    if (AStream == nullptr || !AStream->isOpen() || !AStream->isReadable())
        throw EZipException(QStringLiteral("Cannot open zip archive: stream is not open for reading"));
    if (AStream->isSequential())
        throw EZipException(QStringLiteral("Cannot open zip archive: stream is not seekable"));

    auto source = std::make_unique<TStreamSource>(AStream);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* zs = zip_source_function_create(&TStreamSource::Callback, source.get(), &error);
    zip_t* archive = zs != nullptr ? zip_open_from_source(zs, ZIP_RDONLY, &error) : nullptr;
    if (archive == nullptr) {
        if (zs != nullptr)
            zip_source_free(zs); // not taken over by a failed open
        const int code = zip_error_code_zip(&error);
        QString message;
        if (code == ZIP_ER_NOZIP)
            message = QStringLiteral("Not a zip archive");
        else if (!source->DeviceError.isEmpty())
            message = QStringLiteral("Cannot read zip archive: %1").arg(source->DeviceError);
        else
            message = QStringLiteral("Damaged zip archive: %1").arg(ZipErrorText(&error));
        zip_error_fini(&error);
        throw EZipException(message);
    }
    zip_error_fini(&error);
    FSource = std::move(source);
    FArchive = archive;
    try {
        RefuseDuplicateNames();
    } catch (...) {
        Close();
        throw;
    }
}

// libzip keeps entries of the same name and answers a lookup with the first of them, while
// other readers may take the last: which data a package delivers would depend on the reader.
// Names are compared as libzip looks them up, after its decoding (CP437 or UTF-8, the Unicode
// path field, NUL read as a space), so names that differ only in their encoding count as equal.
void TZipFile::RefuseDuplicateNames() const
{
    const zip_int64_t count = zip_get_num_entries(FArchive, 0);
    QSet<QByteArray> names;
    names.reserve(qsizetype(std::max<zip_int64_t>(count, 0)));
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(FArchive, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (name == nullptr)
            throw EZipException(QStringLiteral("Damaged zip archive: %1").arg(ZipErrorText(zip_get_error(FArchive))));
        const QByteArray key(name);
        if (names.contains(key))
            throw EZipException(QStringLiteral("Ambiguous zip archive: more than one entry is named \"%1\"")
                                    .arg(QString::fromUtf8(key)));
        names.insert(key);
    }
}

void TZipFile::Close()
{
    if (FArchive != nullptr) {
        zip_discard(FArchive); // frees the callback source; FSource outlives it
        FArchive = nullptr;
    }
    FSource.reset();
}

qint64 TZipFile::Locate(const QString& AName) const
{
    // An empty name or one with NUL would match something else once it is a C string.
    if (FArchive == nullptr || AName.isEmpty() || AName.contains(QChar(0)))
        return -1;
    return zip_name_locate(FArchive, AName.toUtf8().constData(), ZIP_FL_ENC_GUESS);
}

bool TZipFile::HasEntry(const QString& AName) const
{
    return Locate(AName) >= 0;
}

QByteArray TZipFile::Read(const QString& AName, qint64 AMaxSize) const
{
    if (FArchive == nullptr)
        throw EZipException(QStringLiteral("Zip archive is not open"));
    const qint64 index = Locate(AName);
    if (index < 0)
        throw EZipException(QStringLiteral("Zip entry \"%1\" not found").arg(AName));

    const qint64 limit = std::clamp<qint64>(AMaxSize, 0, KMaxEntrySize);
    const auto tooLarge = [&] {
        return EZipException(QStringLiteral("Zip entry \"%1\" is larger than %2 bytes").arg(AName).arg(limit));
    };
    const auto damaged = [&](zip_error_t* AError) {
        if (!FSource->DeviceError.isEmpty())
            return EZipException(QStringLiteral("Cannot read zip entry \"%1\": %2").arg(AName, FSource->DeviceError));
        return EZipException(QStringLiteral("Damaged zip entry \"%1\": %2").arg(AName, ZipErrorText(AError)));
    };

    FSource->DeviceError.clear();
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(FArchive, zip_uint64_t(index), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) && st.size > zip_uint64_t(limit))
        throw tooLarge();

    std::unique_ptr<zip_file_t, TZipFileCloser> file(zip_fopen_index(FArchive, zip_uint64_t(index), 0));
    if (!file)
        throw damaged(zip_get_error(FArchive));

    // The header's size only sets the first reservation (never beyond the limit, plus one byte
    // for the read that finds the end); the data itself decides, and reading stops as soon as it
    // passes the limit.
    QByteArray data;
    if (st.valid & ZIP_STAT_SIZE)
        data.reserve(qsizetype(std::min<zip_uint64_t>(st.size, zip_uint64_t(limit))) + 1);
    constexpr qint64 KChunkSize = 64 * 1024;
    qint64 total = 0;
    for (;;) {
        // Fill the reservation before growing; one byte beyond the limit is enough to know that
        // the entry is too large.
        const qint64 room = data.capacity() - total;
        const qint64 chunk = std::min({KChunkSize, limit + 1 - total, room > 0 ? room : KChunkSize});
        data.resize(qsizetype(total + chunk));
        const zip_int64_t n = zip_fread(file.get(), data.data() + total, zip_uint64_t(chunk));
        if (n < 0)
            throw damaged(zip_file_get_error(file.get()));
        total += n;
        if (total > limit)
            throw tooLarge();
        if (n == 0)
            break;
    }
    data.resize(qsizetype(total));
    return data;
}
