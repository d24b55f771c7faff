/*
 * Runs an edit dialog over the current row of a client-side table of JPEG pictures.
 * InicializaFormulario brings that row into the state the mode asks for and takes a snapshot of
 * its values; the toolbar handlers then write to the row through filaEditable. GrabaRegistro
 * copies the row into an ImageTransfer::Imagen, sends it and, for a new row, writes back what the
 * service returned. The relation field's name, its GUID and the server table's name must be set
 * before the dialog is prepared.
 */
#include "framework/forms/TfEdImgBase.h"

#include "data/ImageTransfer.h"
#include "base/MessageFormat.h"
#include "base/appStrs.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "base/gorbTextos.h"
#include "framework/forms/TfImagen.h"
#include "platform/widgets/FileDialog.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/ImageEdit.h"
#include "platform/widgets/Memo.h"

#include <QtCore/QBuffer>
#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

const QString kGuid = u"U_GUID"_s;
const QString kNomFic = u"V_NOM_FIC"_s;
const QString kTipoFic = u"V_TIPO_FIC"_s;
const QString kObs = u"V_OBS"_s;
const QString kImagen = u"IM_IMAGEN"_s;
const QString kFecHoraAlta = u"D_FEC_HORA_ALTA"_s;

// An inserted row counts too, as both states hold changes that cancel() can drop.
bool editando(const MemTable& t)
{
    return t.state() == MemTable::State::Edit || t.state() == MemTable::State::Insert;
}

} // namespace

TfEdImgBase::TfEdImgBase(QWidget* parent)
    : EditDialog(u"barmngEdImgBase"_s, parent), m_transferencia(std::make_unique<ImageTransfer>())
{
    setObjectName(u"fEdImgBase"_s);
    resize(352, 547);

    auto* pnDatos = new QFrame(this);
    pnDatos->setObjectName(u"pnDatos"_s);
    auto* datos = new QVBoxLayout(pnDatos);
    auto* pnImg = new QFrame(pnDatos);
    pnImg->setObjectName(u"pnImg"_s);
    pnImg->setFixedSize(284, 306);
    auto* img = new QVBoxLayout(pnImg);
    img->setContentsMargins(0, 0, 0, 0);
    auto* tbarImagen = new QToolBar(pnImg);
    tbarImagen->setObjectName(u"tbarImagen"_s);
    // The connected lambda captures handler by value, because it runs long after this
    // constructor's locals are gone.
    auto accion = [this, tbarImagen](const QString& nombre, const QString& hint, void (TfEdImgBase::*handler)()) {
        QAction* a = tbarImagen->addAction(hint);
        a->setObjectName(nombre);
        a->setToolTip(hint);
        connect(a, &QAction::triggered, this, [this, handler] { EjecutaComando([this, handler] { (this->*handler)(); }); });
    };
    accion(u"tbtnCargar"_s, u"Cargar imagen"_s, &TfEdImgBase::tbtnCargarClick);
    accion(u"tbtnLimpiar"_s, u"Limpiar imagen"_s, &TfEdImgBase::tbtnLimpiarClick);
    tbarImagen->addSeparator();
    accion(u"tbtnVerTamannoOriginal"_s, u"Ver imagen a tamaño original"_s, &TfEdImgBase::tbtnVerTamannoOriginalClick);
    m_imdbImagen = new widgets::ImageEdit(pnImg);
    m_imdbImagen->setObjectName(u"imdbImagen"_s);
    img->addWidget(tbarImagen);
    img->addWidget(m_imdbImagen, 1);
    datos->addWidget(pnImg, 0, Qt::AlignHCenter);
    auto* lbObs = new QLabel(u"Observaciones"_s, pnDatos);
    lbObs->setObjectName(u"lbObs"_s);
    m_mdbObs = new widgets::Memo(pnDatos);
    m_mdbObs->setObjectName(u"mdbObs"_s);
    datos->addWidget(lbObs);
    datos->addWidget(m_mdbObs, 1);
    cuerpo()->addWidget(pnDatos, 1);

    // With the controls bound to fields, the load and clear handlers write to the table and never
    // to the controls.
    dsDADataSource()->bind(m_imdbImagen, kImagen);
    dsDADataSource()->bind(m_mdbObs, kObs);

    m_odlgFichero = new QFileDialog(this);
    m_odlgFichero->setObjectName(u"odlgFichero"_s);
    // The filter only helps the user choose; CargaFichero checks the suffix itself, as it can be
    // called with any path.
    m_odlgFichero->setNameFilter(u"Archivos JPG (*.jpg)"_s);
    m_odlgFichero->setFileMode(QFileDialog::ExistingFile);
    m_odlgFichero->setOption(QFileDialog::DontUseNativeDialog);
}

// Defined here, where ImageTransfer is a complete type, which the unique_ptr needs to delete it;
// the header only forward-declares it.
TfEdImgBase::~TfEdImgBase() = default;

// Destroys the service object held so far. Saving and deleting use the new one without a null
// check, so it must not be null.
void TfEdImgBase::setTransferencia(std::unique_ptr<ImageTransfer> transferencia)
{
    m_transferencia = std::move(transferencia);
}

// Needs a table, as tabla() is dereferenced at once. A row already in Edit or Insert is returned
// as it is, so an appended row stays an insertion.
MemTable& TfEdImgBase::filaEditable()
{
    MemTable& t = *tabla();
    if (t.state() == MemTable::State::Browse)
        t.edit();
    return t;
}

void TfEdImgBase::InicializaFormulario()
{
    MemTable& t = *tabla();
    switch (Modo()) {
    case TModoDatos::moInsercion:
        t.append();
        // Ties the new row to its owner record; GrabaRegistro reads the GUID back from this field.
        t.setValue(m_nombreGuidRel, m_valorGuidRel);
        break;
    case TModoDatos::moEdicion:
        if (t.state() == MemTable::State::Browse && !t.isEmpty())
            t.edit();
        break;
    case TModoDatos::moCopia: {
        // The values are read before append(), which makes the new row the current one. U_GUID and
        // D_FEC_HORA_ALTA are not in the list, because the copy gets its own from the service when
        // it is saved.
        const QStringList campos = {m_nombreGuidRel, kNomFic, kTipoFic, kObs, kImagen};
        QList<core::Variant> valores;
        for (const QString& campo : campos)
            valores.append(t.value(campo));
        t.append();
        for (qsizetype i = 0; i < campos.size(); ++i)
            t.setValue(campos[i], valores[i]);
        break;
    }
    case TModoDatos::moConsulta: break;
    }
    // Taken after the switch, so the snapshot shows the row as prepared. GrabaRegistro finds the
    // old type and creation time in it.
    guardaValoresIniciales();
    if (m_mdbObs->isEnabled() && m_mdbObs->isVisible())
        m_mdbObs->setFocus(Qt::OtherFocusReason);
}

// Returns false, after a message, when the service did not store the picture. The row is not
// posted then, so the user's values are still pending for another try.
bool TfEdImgBase::GrabaRegistro()
{
    MemTable& t = filaEditable();
    ImageTransfer::Imagen imagen;
    imagen.guidImg = ImageTransfer::SinLlaves(t.value(kGuid).toString());
    imagen.guid = ImageTransfer::SinLlaves(t.value(m_nombreGuidRel).toString());
    if (Modo() == TModoDatos::moEdicion) {
        // An edit also sends the type and creation time from the snapshot, since loading or
        // clearing may have changed the row's type since then.
        const core::Variant tipo = ValoresIniciales().value(t.fieldIndex(kTipoFic));
        const core::Variant fecha = ValoresIniciales().value(t.fieldIndex(kFecHoraAlta));
        imagen.tipoFicOld = tipo.isNull() || tipo.isEmpty() ? QString() : tipo.toString();
        imagen.fecHoraAltaOld = fecha.isNull() || fecha.isEmpty() ? core::DateTime() : fecha.toDateTime();
    }
    // A cleared picture is null and not of kind Bytes, so imagen.bytes is left as it was
    // constructed.
    if (const core::Variant bytes = t.value(kImagen); bytes.kind() == core::VariantKind::Bytes && !bytes.toBytes().isEmpty())
        imagen.bytes = bytes.toBytes();
    // Clearing the picture empties the type, so the default goes in before the fields are copied
    // below: a type of "" or " " is sent as "jpg".
    if (t.value(kTipoFic).toString().trimmed().isEmpty())
        t.setValue(kTipoFic, u"jpg"_s);
    imagen.nomFic = t.value(kNomFic).toString();
    imagen.tipoFic = t.value(kTipoFic).toString();
    imagen.obs = t.value(kObs).toString();
    imagen.nomTabla = m_nomTabla;

    const ImageTransfer::Resultado r = m_transferencia->TransfImg(imagen);
    if (!r.grabada) {
        MuestraMensaje(rsgError, rsErrorGrabarImagen, MB_ICONINFORMATION, MB_OK);
        return false;
    }
    // The new row needs the GUID and creation time given by the service before it is posted,
    // because EliminaRegistro later identifies the picture by them.
    if (Modo() == TModoDatos::moInsercion || Modo() == TModoDatos::moCopia) {
        t.setValue(kGuid, r.guidImg);
        t.setValue(kFecHoraAlta, r.fecHoraAlta);
        t.post();
    }
    return true;
}

void TfEdImgBase::CancelaCambios()
{
    if (MemTable* t = tabla(); t && editando(*t))
        t->cancel();
}

bool TfEdImgBase::EliminaRegistro()
{
    MemTable& t = *tabla();
    // Dropping pending changes first means the fields below are read as stored: a type emptied by
    // tbtnLimpiarClick is back to its former value.
    CancelaCambios();
    // A failed call leaves the row in the list.
    m_transferencia->BorraImg(ImageTransfer::SinLlaves(t.value(kGuid).toString()), t.value(kTipoFic).toString(),
                              t.value(kFecHoraAlta).isNull() ? core::DateTime() : t.value(kFecHoraAlta).toDateTime(),
                              m_nomTabla);
    t.deleteRecord();
    return true;
}

void TfEdImgBase::tbtnCargarClick()
{
    widgets::FileDialog::prepare(*m_odlgFichero);
    const QString fichero = widgets::FileDialog::exec(*m_odlgFichero);
    if (fichero.isEmpty())
        return;
    CargaFichero(fichero);
}

void TfEdImgBase::CargaFichero(const QString& fichero)
{
    const QFileInfo info(fichero);
    // Every check comes before filaEditable, so a refused file changes neither the row's values
    // nor its state.
    if (MinusculasAcentos(info.suffix()) != u"jpg"_s) {
        MuestraMensaje(rsgError, rsImagenNoJpg, MB_ICONINFORMATION, MB_OK);
        return;
    }
    // With LimiteKB at 500, a result of 499 passes and 500 is refused.
    if (TamanoFicheroKB(fichero) >= LimiteKB) {
        MuestraMensaje(rsgError, formatMessage(rsTamanoFicheroImagen, {QString::number(LimiteKB)}), MB_ICONINFORMATION, MB_OK);
        return;
    }
    const QByteArray bytes = LeeFichero(fichero);
    QString nombre = info.fileName();
    // The name is kept without its extension, which has its own field: in "Foto.JPG" the match is
    // at 4, and removing 4 characters leaves "Foto".
    if (const qsizetype i = nombre.indexOf(u".jpg"_s, 0, Qt::CaseInsensitive); i >= 0)
        nombre.remove(i, 4);
    MemTable& t = filaEditable();
    t.setValue(kImagen, bytes);
    t.setValue(kNomFic, nombre);
    t.setValue(kTipoFic, u"jpg"_s);
}

void TfEdImgBase::tbtnLimpiarClick()
{
    // The remarks are kept; only the picture, its name and its type are emptied, and nothing
    // reaches the server until the row is saved.
    MemTable& t = filaEditable();
    t.setValue(kImagen, core::Variant::null());
    t.setValue(kNomFic, QString());
    t.setValue(kTipoFic, QString());
}

void TfEdImgBase::tbtnVerTamannoOriginalClick()
{
    const core::Variant v = tabla() ? tabla()->value(kImagen) : core::Variant();
    if (v.kind() != core::VariantKind::Bytes || v.toBytes().isEmpty())
        return;
    // QBuffer works on this array through a pointer, so the array must outlive the stream.
    QByteArray bytes = v.toBytes();
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    MuestraImagen(stream);
}
