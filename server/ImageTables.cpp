/*
 * Keeps images in catalogue tables that are described by a list built in as a resource. The list
 * is parsed once and serves both catalog(), which declares the tables, and the lookup that begins
 * each read or change. Reads go through the context's table fetch, and each change is sent as a
 * delta holding a single change. Callers name a table by its logical name; the stored name and the
 * braces around GUIDs are added here.
 */
#include "server/ImageTables.h"

#include "platform/core/Exception.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "server/ServerContext.h"
#include "server/ServerError.h"
#include "service/ImagenesGuidArray.h"

#include <QtCore/QFile>

namespace server::ImageTables {

namespace {

const QString guidColumn = QString(TableCatalog::guidColumn);
const QString imageColumn = QStringLiteral("IM_IMAGEN");
const QString createdColumn = QStringLiteral("D_FEC_HORA_ALTA");

struct ImageTable {
    QString logicalName;
    QString linkColumn;
    bool braces = false; // the "eq" clause form compares the link in braces
};

// The list is read on first use and kept for the life of the program, so references to its entries
// stay valid. If reading throws, the static stays unset and the next call tries again.
const QList<ImageTable>& imageTables()
{
    static const QList<ImageTable> tables = [] {
        QFile file(QStringLiteral(":/server/image_tables.tsv"));
        if (!file.open(QIODevice::ReadOnly))
            throw core::IoError(QStringLiteral("The image table list is missing"));
        QList<ImageTable> out;
        // Lines are split at the line feed alone: a carriage return would stay in the last cell,
        // and "eq" would no longer match.
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
            if (line.startsWith(u'#'))
                continue;
            const QStringList cells = line.split(u'\t');
            if (cells.size() < 3)
                throw core::FormatError(QStringLiteral("image_tables.tsv: a line needs a name, a link column and a clause form"));
            // Only an exact "eq" asks for braces; any other clause form stores the link without
            // them.
            out.append({cells[0], cells[1], cells[2] == u"eq"});
        }
        return out;
    }();
    return tables;
}

// Finds the table whatever the letter case, and throws for a name not in the list. Stored names
// are then built from the list's own spelling, not from the caller's text.
const ImageTable& imageTable(const QString& logicalName)
{
    for (const ImageTable& t : imageTables())
        if (t.logicalName.compare(logicalName, Qt::CaseInsensitive) == 0)
            return t;
    throw ServerError(QStringLiteral("No images are kept for \"%1\"").arg(logicalName));
}

QString storedName(const ImageTable& table)
{
    return tablePrefix + table.logicalName;
}

// Expects a GUID without braces, since it would double existing ones: "ab12" becomes "{AB12}".
QString braced(const QString& guid)
{
    return u'{' + guid.toUpper() + u'}';
}

std::unique_ptr<dataset::MemTable> imageRow(ServerContext& context, const ImageTable& table, const QString& guid)
{
    FetchRequest request;
    request.table = storedName(table);
    request.params = {{guidColumn, braced(guid)}};
    return context.tables.fetch(request);
}

// Sends one change to one table and returns its result. The old and new values in change must
// follow the order of fields, as they are matched by position; the types and sizes come from the
// catalogue, so each name must be a column there.
dataset::ChangeResult applyOne(ServerContext& context, const ImageTable& table, const QStringList& fields, dataset::DeltaChange change)
{
    const TableDef& def = context.db.catalog().table(storedName(table));
    dataset::Delta delta;
    delta.tableName = def.name;
    for (const QString& name : fields) {
        const ColumnDef& c = def.columns[def.columnIndex(name)];
        delta.fields.append(dataset::Field(c.name, c.type, c.size));
    }
    change.id = 1;
    delta.changes = {std::move(change)};
    return context.tables.apply(delta).value(0);
}

} // namespace

// Builds the definition as text and lets TableCatalog parse it. The column names must stay the
// same as those transfImg() hands to applyOne(), which looks them up in this catalogue.
TableCatalog catalog()
{
    QString text;
    for (const ImageTable& t : imageTables()) {
        text += QStringLiteral("table\t%1\ncolumn\t%2\tstring\t38\n").arg(storedName(t), t.linkColumn);
        text += QStringLiteral("column\tV_NOM_FIC\tstring\t255\ncolumn\tV_TIPO_FIC\tstring\t10\ncolumn\tV_OBS\tmemo\n"
                               "column\tD_FEC_HORA_ALTA\tdatetime\ncolumn\tIM_IMAGEN\tblob\n");
    }
    return TableCatalog::parse(text, QStringLiteral("image_tables.tsv"));
}

void tablaImagenes(ServerContext& context, const QString& logicalName, const QString& where, std::optional<QByteArray>& rows,
                   std::optional<ImagenesGuidArray>& images)
{
    const ImageTable& table = imageTable(logicalName);
    FetchRequest request;
    request.table = storedName(table);
    request.fragment = where;
    const std::unique_ptr<dataset::MemTable> found = context.tables.fetch(request);
    // Filled even when no row is found, so the caller gets an empty array rather than none.
    images.emplace();
    const int guid = found->fieldIndex(guidColumn);
    const int image = found->fieldIndex(imageColumn);
    for (int i = 0; i < found->recordCount(); ++i) {
        const core::Variant bytes = found->valueAt(i, image);
        // A row without an image stays in rows but gets no element, so the two results can differ
        // in length and are to be matched by GUID, not by index.
        if (bytes.isEmpty())
            continue;
        ImagenesGuid& element = images->AddNew();
        element.strGuid = found->valueAt(i, guid).toString();
        // Latin-1 maps each byte to the character of the same code, 0xFF to U+00FF, so the bytes
        // can be recovered exactly.
        element.strImagen = QString::fromLatin1(bytes.toBytes());
    }
    found->setObjectName(table.logicalName);
    found->setLogicalName(table.logicalName);
    dataset::StreamWriteOptions options;
    // The bytes already travel in images; leaving the column out keeps them from being sent twice.
    options.omitFields = {imageColumn};
    rows = dataset::TableStream::write(*found, options);
}

bool transfImg(ServerContext& context, const QString& guidImg, const QString& guidOwner, const QString& nomFic,
               const QString& tipoFic, const QString& obs, const QString& tableName, const std::optional<QByteArray>& bytes,
               QString& guidImgNew, core::DateTime& fecHoraAltaNew)
{
    const ImageTable& table = imageTable(tableName);
    // Absent bytes are passed on as a null value, not as an empty array.
    const core::Variant content = bytes ? core::Variant(*bytes) : core::Variant::null();
    dataset::DeltaChange change;
    if (guidImg.isEmpty()) {
        // The link is written in the form the table's where clauses compare with; otherwise a
        // later read by owner would not find the row.
        const core::Variant owner = table.braces ? braced(guidOwner) : guidOwner;
        const core::DateTime now = core::DateTime::now();
        change.type = dataset::ChangeType::Insert;
        change.newValues = {owner, nomFic, tipoFic, obs, now, content};
        const dataset::ChangeResult result = applyOne(
            context, table, {table.linkColumn, QStringLiteral("V_NOM_FIC"), QStringLiteral("V_TIPO_FIC"), QStringLiteral("V_OBS"), createdColumn, imageColumn},
            std::move(change));
        if (result.status != dataset::ChangeStatus::Resolved)
            return false;
        // The insert sends no GUID; the one given to the row is taken from the values returned
        // with the result.
        for (const dataset::FieldValue& v : result.serverValues)
            if (v.fieldName.compare(guidColumn, Qt::CaseInsensitive) == 0)
                guidImgNew = v.value.toString();
        // The same time that was sent for the row, so no second read is needed.
        fecHoraAltaNew = now;
        return true;
    }
    change.type = dataset::ChangeType::Update;
    const QString guid = braced(guidImg);
    // Only the GUID is given as an old value, to name the row. The owner link and creation time
    // are not among the fields, so a replacement leaves both as they are.
    change.oldValues = {guid, core::Variant::null(), core::Variant::null(), core::Variant::null(), core::Variant::null()};
    change.newValues = {guid, nomFic, tipoFic, obs, content};
    const dataset::ChangeResult result = applyOne(
        context, table, {guidColumn, QStringLiteral("V_NOM_FIC"), QStringLiteral("V_TIPO_FIC"), QStringLiteral("V_OBS"), imageColumn},
        std::move(change));
    if (result.status != dataset::ChangeStatus::Resolved)
        return false;
    // The creation time was not part of the change, so it is read back from the stored row; if the
    // row is gone by then, the caller gets a default DateTime.
    const std::unique_ptr<dataset::MemTable> row = imageRow(context, table, guidImg);
    guidImgNew = guid;
    fecHoraAltaNew = row->isEmpty() ? core::DateTime() : row->value(createdColumn).toDateTime();
    return true;
}

void borraImg(ServerContext& context, const QString& guidImg, const QString& tableName)
{
    const ImageTable& table = imageTable(tableName);
    dataset::DeltaChange change;
    change.type = dataset::ChangeType::Delete;
    // The GUID alone identifies the row to delete. Unlike transfImg(), which returns false, a
    // change that is not resolved throws with the result's message.
    change.oldValues = {braced(guidImg)};
    const dataset::ChangeResult result = applyOne(context, table, {guidColumn}, std::move(change));
    if (result.status != dataset::ChangeStatus::Resolved)
        throw ServerError(result.message);
}

} // namespace server::ImageTables
