/*
 * Manages the documents attached to a shipment: a grid over their table, with buttons to add,
 * delete and open one. A new document becomes a row plus a local copy of the file, and
 * m_transferencia then takes over, at once or, while the shipment is being edited, when
 * TransfiereDocumentos is called later. Two lists carry state between these steps: the paths of
 * the local copies, used to find pending files and to clean up, and the deleted documents, kept
 * until their destination is forgotten. The tab and its buttons follow the session, the shipment's
 * state and the general variables.
 */
#include "shipments/form/PaginaDocumentos.h"

#include "data/AppComCanales.h"
#include "data/DataModuleHandlers.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "base/appStrs.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/TfFormBase.h"
#include "platform/core/Exception.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/Grid.h"
#include "service/ErrorText.h"
#include "service/IMantenimientosService.h"
#include "shipments/form/EnvioMostrado.h"
#include "shipments/routines/THiloTransfiereEnvDoc.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>
#include <QtGui/QAction>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFileDialog>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace envios {

namespace {

const QString rsTipoNoDocumento =
    u"El documento «%1» no es de un tipo de documento habitual y al abrirlo podría ejecutarse un programa. ¿Desea abrirlo?"_s;
const QString rsErrorGuardarDocumento = u"No se pudo guardar el documento descargado en %1"_s;

} // namespace

PaginaDocumentos::PaginaDocumentos(ContextoPagina<EnvioMostrado>& contexto, QWidget* padre)
    : PaginaFormularioEnvio(nombreSistema(Nombre), u"Documentación"_s, contexto, padre),
      m_documentos(contexto.modelo.Mantenimientos().tbEnvDoc),
      m_transferencia({m_documentos, contexto.modelo.Mantenimientos().tbEnvios, m_documentosTemporales, m_documentosBorrados,
                       [this](int destino) { OlvidaDocumentosBorrados(destino); }})
{
    ConBarra(nombreSistema(Barra),
             {{nombreSistema(Nuevo), u"Nuevo"_s}, {nombreSistema(Borrar), u"Borrar"_s}, {nombreSistema(Ver), u"Ver"_s}});
    // Owned by the form's window, not by this page.
    m_odlgFichero = new QFileDialog(&contexto.ventana);
    m_odlgFichero->setObjectName(nombreSistema(Fichero));
    m_odlgFichero->setFileMode(QFileDialog::ExistingFile);
    m_odlgFichero->setAcceptMode(QFileDialog::AcceptOpen);
}

void PaginaDocumentos::Crea(ComandosFormulario& comandos)
{
    // Pairs of column and caption, separated by semicolons.
    const QString columnas = u"V_NOM_FIC:Documento;D_FEC_HORA_ALTA:Fecha alta;V_COD_USU_ALTA:Usuario alta"_s;
    static_cast<QBoxLayout*>(layout())->addWidget(NuevaRejilla(this, nombreSistema(Rejilla), m_documentos, columnas), 1);
    comandos.registra(Boton(nombreSistema(Nuevo)), [this] { NuevoDocumento(); });
    comandos.registra(Boton(nombreSistema(Ver)), [this] { VerDocumento(); });
    comandos.registra(Boton(nombreSistema(Borrar)), [this] { BorraDocumento(); });
}

// --- rules and the tab ---

QStringList PaginaDocumentos::BotonesReglas() const
{
    // The view button is left out, so these rules do not disable it.
    return {nombreSistema(Nuevo), nombreSistema(Borrar)};
}

void PaginaDocumentos::HabilitaBotones()
{
    // Disabling first means that the early return, with no shipment loaded, leaves both buttons
    // off.
    for (const QString& b : BotonesReglas())
        setHabilitado(b, false);
    if (!envio().Cargado())
        return;
    bool documentos = (envio().CargoPropio() || SesionActiva.TipoUsuario == u"3") && !envio().Anulado();
    const auto variable = [this](const QString& nombre) {
        return datamodule::generalVariable(consultas().tbConsVarGen, nombre).toString();
    };
    // A shipment with no last state yet keeps the permission worked out above. Otherwise both
    // states meaning delivered, whose codes come from the general variables, take it away.
    if (const QString ultimo = envio().UltimoEstado(); documentos && !ultimo.isEmpty())
        documentos = ultimo != variable(u"EstEntregado"_s) && ultimo != variable(u"EstEntrRep"_s);
    for (const QString& b : BotonesReglas())
        setHabilitado(b, documentos);
}

void PaginaDocumentos::MarcaAnulado(bool)
{
    // The argument is ignored: HabilitaBotones reads the cancelled state from the shipment itself.
    ConfiguraTabDocumentos();
    HabilitaBotones();
}

void PaginaDocumentos::ConfiguraTabDocumentos()
{
    bool visible = false;
    if (SesionActiva.TipoLogin == LoginKind::Branch && envio().Cargado()) {
        const MemTable& ageDoc = consultas().tbConsVarGenAgeDesDoc;
        // The tab needs the destination branch to be listed in this table; while the table is not
        // open, the tab stays hidden.
        visible = ageDoc.isActive() && ageDoc.find(u"V_COD_AGE"_s, {core::Variant(envio().Valor(u"V_COD_AGE_DES"_s))}).has_value();
    }
    setVisibleEnPaginas(visible);
}

void PaginaDocumentos::FiltraDocumentosDestino(int destino)
{
    // Documents added without multiple destinations carry 0 here, so filtering by 0 shows those.
    AplicaFiltro(m_documentos, u"I_ID_ENV_DES = "_s + QString::number(destino));
}

// --- the lists of the documents ---

void PaginaDocumentos::TransfiereDocumentos(const QString& CodAgeCargo, const QString& CodAgeOri, int IdEnvDes, const QString& Albaran)
{
    // The last two arguments change places here: the transfer takes the delivery note before the
    // destination.
    m_transferencia.TransfiereDocumentos(CodAgeCargo, CodAgeOri, Albaran, IdEnvDes);
}

void PaginaDocumentos::EnvDocBeforeDelete(MemTable& tabla)
{
    const int id = tabla.value(u"I_ID"_s).toInt();
    // Rows without a positive id are the ones VerDocumento opens from the local copy alone; they
    // are not noted as deletions.
    if (id <= 0)
        return;
    EnvDocStruct documento;
    documento.intId = id;
    documento.intIdEnvDes = tabla.value(u"I_ID_ENV_DES"_s).toInt();
    documento.strGuidDoc = tabla.value(u"U_GUID_DOC"_s).toString().remove(u'{').remove(u'}');
    // Reads the current row of m_documentos and not the tabla argument, so the row being deleted
    // must be the current one of that table.
    documento.strDirDocServ = CarpetaDocumentoServidor();
    m_documentosBorrados.append(documento);
}

QString PaginaDocumentos::CarpetaDocumentoServidor() const
{
    if (!m_documentos.isActive() || m_documentos.isEmpty() || m_documentos.value(u"D_FEC_HORA_ALTA"_s).isEmpty())
        return {};
    const QDate fecha = m_documentos.value(u"D_FEC_HORA_ALTA"_s).toDateTime().date();
    // The server's own folder notation.
    return fecha.toString(u"yyyy"_s) + u'\\' + fecha.toString(u"MMdd"_s) + u'\\';
}

void PaginaDocumentos::OlvidaDocumentosBorrados(int destino)
{
    m_documentosBorrados.removeIf([destino](const EnvDocStruct& d) { return d.intIdEnvDes == destino; });
}

void PaginaDocumentos::BorraDocumentosTemporales()
{
    const QString base = QDir::cleanPath(QDir(DirectorioAplicacion()).filePath(u"data/EnvDocTemp"_s));
    const auto borra = [&base](const QString& carpeta) {
        const QString limpia = QDir::cleanPath(carpeta);
        // Only the base folder or something below it is emptied. The added slash matters: without
        // it a sibling such as EnvDocTemp2 would match as well.
        if (limpia != base && !limpia.startsWith(base + u'/'))
            return;
        QDir d(limpia);
        if (!d.exists())
            return;
        for (const QString& f : d.entryList(QDir::Files | QDir::Hidden | QDir::System))
            d.remove(f);
        // Removes the folder only if it is empty, so one that still has subfolders or a file that
        // could not be deleted stays.
        QDir().rmdir(limpia);
    };
    for (const QString& ruta : std::as_const(m_documentosTemporales)) {
        const QFileInfo documento(QDir::cleanPath(ruta));
        const QString dia = documento.absolutePath();
        // Goes from the inside out: the document's folder, the one above it and finally the base,
        // since a parent can only be removed once its children are gone. Each folder loses all its
        // files, not just the listed ones.
        borra(dia);
        borra(QFileInfo(dia).absolutePath());
    }
    borra(base);
}

// --- names of the local copies ---

bool PaginaDocumentos::TipoDocumento(const QString& extension)
{
    static const QStringList tipos{u".pdf"_s, u".jpg"_s, u".jpeg"_s, u".png"_s, u".gif"_s,  u".tif"_s,  u".tiff"_s, u".bmp"_s,
                                   u".txt"_s, u".csv"_s, u".doc"_s,  u".docx"_s, u".xls"_s, u".xlsx"_s, u".odt"_s,  u".ods"_s,
                                   u".rtf"_s, u".xml"_s, u".zip"_s};
    // The extension must include its dot; case does not matter. A name without extension is not in
    // the list, so confirmaTipo asks.
    return tipos.contains(extension, Qt::CaseInsensitive);
}

QString PaginaDocumentos::NombreLocal(const QString& guid)
{
    // The result is used as a file name, so the whole text must have the GUID form, with or
    // without braces. Anything else, path separators included, gives an empty name.
    static const QRegularExpression forma(
        QRegularExpression::anchoredPattern(u"[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}"_s));
    QString sinLlaves = guid;
    if (sinLlaves.startsWith(u'{') && sinLlaves.endsWith(u'}'))
        sinLlaves = sinLlaves.mid(1, sinLlaves.size() - 2);
    return forma.match(sinLlaves).hasMatch() ? sinLlaves : QString();
}

// --- commands ---

void PaginaDocumentos::transfiereFueraDeEdicion()
{
    // During an edit nothing is sent; the rows and both lists keep the changes until a later
    // transfer.
    if (envio().Editando())
        return;
    TransfiereDocumentos(envio().Valor(u"V_COD_AGE_CARGO"_s), envio().Valor(u"V_COD_AGE_ORI"_s), 0, envio().Valor(u"V_ALBARAN"_s));
}

bool PaginaDocumentos::confirmaTipo(const QString& nomFic, const QString& extension) const
{
    return TipoDocumento(extension)
           || MuestraMensaje(rsgConfirmacion, rsTipoNoDocumento.arg(nomFic), MB_ICONQUESTION, MB_YESNO) == IDYES;
}

void PaginaDocumentos::NuevoDocumento()
{
    widgets::FileDialog::prepare(*m_odlgFichero);
    const QString fichero = widgets::FileDialog::exec(*m_odlgFichero);
    if (fichero.isEmpty())
        return;
    MemTable& doc = m_documentos;
    doc.append();
    const QString nomFic = QFileInfo(fichero).fileName();
    doc.setValue(u"V_NOM_FIC"_s, nomFic);
    // The new row must already have its GUID right after append, as it names the local copy.
    const QString guid = NombreLocal(doc.value(u"U_GUID_DOC"_s).toString());
    Q_ASSERT(!guid.isEmpty());
    const QString local = QDir(CarpetaDocumentosLocal(DirectorioAplicacion(), QDate::currentDate())).filePath(guid);
    // The row may have no registration date yet, so VerDocumento finds the folder of a pending
    // document through this list.
    AnadeDocumentoTemporal(local);
    const MemTable& destinos = mantenimientos().tbEnvDestinos;
    doc.setValue(u"I_ID_ENV_DES"_s, envio().DestinosMultiples() && TablaConFila(destinos) ? destinos.value(u"I_ID"_s).toInt() : 0);
    doc.post();
    // The copy has to exist before the transfer on the next line starts.
    CopiaFichero(fichero, FicheroDocumentoLocal(local, nomFic));
    transfiereFueraDeEdicion();
}

void PaginaDocumentos::VerDocumento()
{
    const MemTable& doc = m_documentos;
    if (!TablaConFila(doc))
        return;
    const QString guid = NombreLocal(doc.value(u"U_GUID_DOC"_s).toString());
    if (guid.isEmpty())
        return;
    const QString nomFic = doc.value(u"V_NOM_FIC"_s).toString();
    const core::Variant alta = doc.value(u"D_FEC_HORA_ALTA"_s);
    const QString carpeta = alta.isEmpty() ? CarpetaDocumentoPendiente(m_documentosTemporales, guid)
                                           : CarpetaDocumentosLocal(DirectorioAplicacion(), alta.toDateTime().date());
    // The question comes before the download, so answering No fetches nothing.
    if (carpeta.isEmpty() || !confirmaTipo(nomFic, ExtensionDocumento(nomFic)))
        return;
    const QString local = QDir(carpeta).filePath(guid);
    const QString ruta = FicheroDocumentoLocal(local, nomFic);
    // No positive id yet: the local copy is opened as it is, without asking the service.
    if (doc.value(u"I_ID"_s).toInt() < 1) {
        AbreFichero(ruta);
        return;
    }
    std::optional<QByteArray> contenido;
    fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
    const bool descargado = fClientDataModule->ServicioMantenimientos()->DescargaEnvDoc(guid, CarpetaDocumentoServidor(), contenido);
    if (!descargado) {
        const contract::ErrorText texto = contract::ErrorText::of("MantenimientosService", "DescargaEnvDoc", "Result", false);
        MuestraMensaje(texto.title(), texto.text(), MB_ICONINFORMATION, MB_OK);
        return;
    }
    AnadeDocumentoTemporal(local);
    QDir().mkpath(carpeta);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an earlier copy untouched. Comparing the count catches a short write. A
    // download without content produces an empty file.
    QSaveFile fichero(ruta);
    const QByteArray bytes = contenido.value_or(QByteArray());
    if (!fichero.open(QIODevice::WriteOnly) || fichero.write(bytes) != bytes.size() || !fichero.commit())
        throw core::IoError(rsErrorGuardarDocumento.arg(QDir::toNativeSeparators(ruta)));
    AbreFichero(ruta);
}

void PaginaDocumentos::BorraDocumento()
{
    // With no current row the method ends before asking anything.
    if (!TablaConFila(m_documentos) || MuestraMensaje(rsgConfirmacion, rsEliminarRegistro, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return;
    m_documentos.deleteRecord();
    transfiereFueraDeEdicion();
}

} // namespace envios
