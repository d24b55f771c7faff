/*
 * Attaches, opens and removes the documents of a shipment, keeping a local file beside each row of
 * tbEnvDoc. The row's GUID ties the two together: NombreLocal checks it and the folder and file
 * paths are built on it. Adding and removing change the table first and then call
 * transfiereFueraDeEdicion, which either sends the change or leaves it to the pending save.
 * Opening uses the local file while the row has no server identifier, and a fresh download
 * afterwards.
 */
#include "shipments/form/DocumentosEnvio.h"

#include "data/AppComCanales.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/base/appStrs.h"
#include "framework/base/gorbStrs.h"
#include "framework/base/gorbSistema.h"
#include "framework/forms/ComandosFormulario.h"
#include "platform/core/Exception.h"
#include "platform/widgets/FileDialog.h"
#include "service/ErrorText.h"
#include "service/IMantenimientosService.h"
#include "shipments/routines/THiloTransfiereEnvDoc.h"
#include "shipments/form/TfEnvios.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>
#include <QtGui/QAction>
#include <QtWidgets/QFileDialog>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

const QString rsTipoNoDocumento =
    u"El documento «%1» no es de un tipo de documento habitual y al abrirlo podría ejecutarse un programa. ¿Desea abrirlo?"_s;
const QString rsErrorGuardarDocumento = u"No se pudo guardar el documento descargado en %1"_s;

} // namespace

DocumentosEnvio::DocumentosEnvio(TfEnvios& form) : m_form(form)
{
    // The form is the dialog's parent and deletes it. The dialog is reused for each new document
    // and accepts one existing file.
    m_odlgFichero = new QFileDialog(&form);
    m_odlgFichero->setObjectName(u"odlgFichero"_s);
    m_odlgFichero->setFileMode(QFileDialog::ExistingFile);
    m_odlgFichero->setAcceptMode(QFileDialog::AcceptOpen);
}

void DocumentosEnvio::RegistraComandos()
{
    ComandosFormulario& c = m_form.Comandos();
    c.registra(m_form.Boton(u"tbtnNuevoDoc"_s), [this] { Nuevo(); });
    c.registra(m_form.Boton(u"tbtnVerDoc"_s), [this] { Ver(); });
    c.registra(m_form.Boton(u"tbtnBorrarDoc"_s), [this] { Borra(); });
}

bool DocumentosEnvio::TipoDocumento(const QString& extension)
{
    static const QStringList tipos{u".pdf"_s, u".jpg"_s, u".jpeg"_s, u".png"_s, u".gif"_s,  u".tif"_s,  u".tiff"_s, u".bmp"_s,
                                   u".txt"_s, u".csv"_s, u".doc"_s,  u".docx"_s, u".xls"_s, u".xlsx"_s, u".odt"_s,  u".ods"_s,
                                   u".rtf"_s, u".xml"_s, u".zip"_s};
    // The dot is part of the comparison and case is ignored: ".PDF" is accepted, while "pdf" and
    // an empty extension are not.
    return tipos.contains(extension, Qt::CaseInsensitive);
}

QString DocumentosEnvio::NombreLocal(const QString& guid)
{
    // The pattern must match the whole text, so nothing with a slash, a dot or extra characters
    // gets through, and the result can serve as a file name without leaving its folder.
    static const QRegularExpression forma(
        QRegularExpression::anchoredPattern(u"[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}"_s));
    QString sinLlaves = guid;
    // Braces are removed only as a pair; with just one of them the text fails the pattern and the
    // result is empty.
    if (sinLlaves.startsWith(u'{') && sinLlaves.endsWith(u'}'))
        sinLlaves = sinLlaves.mid(1, sinLlaves.size() - 2);
    return forma.match(sinLlaves).hasMatch() ? sinLlaves : QString();
}

void DocumentosEnvio::transfiereFueraDeEdicion()
{
    // An enabled save button is the sign that the shipment is being edited; the transfer then
    // waits for that save. A missing button counts as not editing.
    const QAction* grabar = m_form.Boton(u"tbtnGrabarEnvio"_s);
    if (grabar && grabar->isEnabled())
        return;
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    m_form.TransfiereDocumentos(envios.value(u"V_COD_AGE_CARGO"_s).toString(), envios.value(u"V_COD_AGE_ORI"_s).toString(), 0,
                                envios.value(u"V_ALBARAN"_s).toString());
}

bool DocumentosEnvio::confirmaTipo(const QString& nomFic, const QString& extension) const
{
    // The question appears only for types outside the usual list; anything but yes stops the
    // opening.
    return TipoDocumento(extension)
           || MuestraMensaje(rsgConfirmacion, rsTipoNoDocumento.arg(nomFic), MB_ICONQUESTION, MB_YESNO) == IDYES;
}

void DocumentosEnvio::Nuevo()
{
    widgets::FileDialog::prepare(*m_odlgFichero);
    const QString fichero = widgets::FileDialog::exec(*m_odlgFichero);
    // Leaving before the append means a cancelled dialog creates no empty row.
    if (fichero.isEmpty())
        return;
    MemTable& doc = fcdmMantenimientos->tbEnvDoc;
    // The row must be appended first, because its GUID is read below without being assigned here.
    doc.append();
    const QString nomFic = QFileInfo(fichero).fileName();
    doc.setValue(u"V_NOM_FIC"_s, nomFic);
    const QString guid = NombreLocal(doc.value(u"U_GUID_DOC"_s).toString());
    Q_ASSERT(!guid.isEmpty());
    const QString local = QDir(CarpetaDocumentosLocal(DirectorioAplicacion(), QDate::currentDate())).filePath(guid);
    m_form.AnadeDocumentoTemporal(local);
    const MemTable& destinos = fcdmMantenimientos->tbEnvDestinos;
    // The document is tied to the current destination only when the shipment has several and one
    // is selected; otherwise 0 is stored.
    doc.setValue(u"I_ID_ENV_DES"_s,
                 m_form.DestinosMultiples() && TablaConFila(destinos) ? destinos.value(u"I_ID"_s).toInt() : 0);
    doc.post();
    // local carries no extension, so the original name is passed along to supply it. The copy is
    // made before the transfer, which needs the file in place.
    CopiaFichero(fichero, FicheroDocumentoLocal(local, nomFic));
    transfiereFueraDeEdicion();
}

void DocumentosEnvio::Ver()
{
    const MemTable& doc = fcdmMantenimientos->tbEnvDoc;
    if (!TablaConFila(doc))
        return;
    const QString guid = NombreLocal(doc.value(u"U_GUID_DOC"_s).toString());
    if (guid.isEmpty())
        return;
    const QString nomFic = doc.value(u"V_NOM_FIC"_s).toString();
    const core::Variant alta = doc.value(u"D_FEC_HORA_ALTA"_s);
    // A row without a creation date is still pending, so its folder is found through the form's
    // list of temporary documents; a dated row gets the folder of its own day.
    const QString carpeta = alta.isEmpty() ? CarpetaDocumentoPendiente(m_form.DocumentosTemporales(), guid)
                                           : CarpetaDocumentosLocal(DirectorioAplicacion(), alta.toDateTime().date());
    // The user is asked before the download, so a refusal transfers nothing.
    if (carpeta.isEmpty() || !confirmaTipo(nomFic, ExtensionDocumento(nomFic)))
        return;
    const QString local = QDir(carpeta).filePath(guid);
    const QString ruta = FicheroDocumentoLocal(local, nomFic);
    // An identifier below 1 means the row is not on the server yet, so the local copy is opened
    // directly.
    if (doc.value(u"I_ID"_s).toInt() < 1) {
        AbreFichero(ruta);
        return;
    }
    std::optional<QByteArray> contenido;
    fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
    const bool descargado = fClientDataModule->ServicioMantenimientos()->DescargaEnvDoc(guid, m_form.CarpetaDocumentoServidor(), contenido);
    if (!descargado) {
        const contract::ErrorText texto = contract::ErrorText::of("MantenimientosService", "DescargaEnvDoc", "Result", false);
        MuestraMensaje(texto.title(), texto.text(), MB_ICONINFORMATION, MB_OK);
        return;
    }
    m_form.AnadeDocumentoTemporal(local);
    QDir().mkpath(carpeta);
    // QSaveFile writes to a temporary file and replaces the target only on commit. A short write
    // or a failed commit therefore throws without damaging an earlier copy, and missing content
    // yields an empty file.
    QSaveFile fichero(ruta);
    const QByteArray bytes = contenido.value_or(QByteArray());
    if (!fichero.open(QIODevice::WriteOnly) || fichero.write(bytes) != bytes.size() || !fichero.commit())
        throw core::IoError(rsErrorGuardarDocumento.arg(QDir::toNativeSeparators(ruta)));
    AbreFichero(ruta);
}

void DocumentosEnvio::Borra()
{
    MemTable& doc = fcdmMantenimientos->tbEnvDoc;
    if (!TablaConFila(doc) || MuestraMensaje(rsgConfirmacion, rsEliminarRegistro, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return;
    // The row goes first, so that the transfer finds the removal; during an edit it is sent with
    // the save.
    doc.deleteRecord();
    transfiereFueraDeEdicion();
}
