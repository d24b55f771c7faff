/*
 * Brings the documents of one shipment destination into line with the server in two stages: first
 * the records, then the files. Transfiere collects the new rows and the pending removals, checks
 * the total size and saves both lists in one call. The reply supplies the definitive identifiers,
 * which are written back to tbEnvDoc before a worker thread uploads the files. Documents the
 * worker could not deliver are then taken out of the server and the table, so that no record
 * remains without its file.
 */
#include "shipments/TransferenciaDocumentos.h"

#include "data/AppComCanales.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/base/AppCom.h"
#include "framework/base/gorbSistema.h"
#include "framework/base/gorbStrs.h"
#include "framework/forms/TfProcesando.h"
#include "platform/dataset/MemTable.h"
#include "service/DatedFolder.h"
#include "service/EnvDocStructArray.h"
#include "service/IMantenimientosService.h"
#include "shipments/THiloTransfiereEnvDoc.h"
#include "shipments/TfEnvios.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// The documents table over all its rows while it lives, its filter back afterwards.
class SinFiltro {
public:
    // The filter's state is read in the initialisers, before the body switches it off. The table
    // is held by reference and must outlive this object.
    explicit SinFiltro(MemTable& tabla) : m_tabla(tabla), m_filtrado(tabla.isFiltered()), m_filtro(tabla.filter())
    {
        m_tabla.setFiltered(false);
    }
    ~SinFiltro()
    {
        m_tabla.setFilter(m_filtro);
        m_tabla.setFiltered(m_filtrado);
    }
    // A copy would restore the filter a second time, possibly in the middle of another walk over
    // the rows.
    SinFiltro(const SinFiltro&) = delete;
    SinFiltro& operator=(const SinFiltro&) = delete;

private:
    MemTable& m_tabla;
    const bool m_filtrado;
    const QString m_filtro;
};

EnvDocStructArray comoArray(const QList<EnvDocStruct>& documentos)
{
    EnvDocStructArray a;
    for (const EnvDocStruct& d : documentos)
        a.AddNew() = d;
    return a;
}

QString mensajeFallidos(const QList<EnvDocStruct>& fallidos)
{
    QString texto = u"Los siguientes documentos no se han podido transferir al servidor, por favor inténtelo de nuevo:\r"_s;
    for (const EnvDocStruct& d : fallidos)
        texto += u"\r - \""_s + d.strNomFic + u'"';
    return texto;
}

} // namespace

TransferenciaDocumentos::TransferenciaDocumentos(TfEnvios& form) : m_form(form)
{
}

void TransferenciaDocumentos::Transfiere(const QString& AgeCargo, const QString& AgeOri, int Destino, const QString& Albaran)
{
    MemTable& tabla = fcdmMantenimientos->tbEnvDoc;
    const QStringList& pendientes = m_form.DocumentosTemporales();
    const QString directorio = DirectorioAplicacion();

    // The new documents of the destination, each with the server's name of its copy's day.
    QList<EnvDocStruct> nuevos;
    if (tabla.isActive()) {
        const SinFiltro todas(tabla);
        const auto valor = [&tabla](int fila, const QString& campo) { return tabla.valueAt(fila, tabla.fieldIndex(campo)); };
        for (int i = 0; i < tabla.recordCount(); ++i) {
            // A positive I_ID marks a row the server already knows. With Destino 0, a row with
            // I_ID -2 and I_ID_ENV_DES 0 is taken, while one with I_ID 15, or with I_ID_ENV_DES 3,
            // is passed over.
            if (valor(i, u"I_ID"_s).toInt() > 0 || valor(i, u"I_ID_ENV_DES"_s).toInt() != Destino)
                continue;
            EnvDocStruct d;
            d.intId = valor(i, u"I_ID"_s).toInt();
            d.intIdEnvDes = Destino;
            // The braces go because the bare text is used below to find the document's folder and
            // to build its local file name.
            d.strGuidDoc = valor(i, u"U_GUID_DOC"_s).toString().remove(u'{').remove(u'}');
            d.strCodUsuAlta = valor(i, u"V_COD_USU_ALTA"_s).toString();
            d.strNomFic = valor(i, u"V_NOM_FIC"_s).toString();
            d.strDirDocServ = contract::DatedFolder::wireText(DiaCarpetaDocumentos(CarpetaDocumento(pendientes, directorio, d.strGuidDoc)));
            nuevos.append(d);
        }
    }
    QList<EnvDocStruct> borrados;
    for (const EnvDocStruct& d : m_form.DocumentosBorrados())
        if (d.intIdEnvDes == Destino)
            borrados.append(d);

    qint64 total = 0;
    for (const EnvDocStruct& d : std::as_const(nuevos)) {
        // A missing copy counts 0.
        total += QFileInfo(FicheroDocumentoLocal(QDir(CarpetaDocumento(pendientes, directorio, d.strGuidDoc)).filePath(d.strGuidDoc),
                                                 d.strNomFic))
                     .size();
        // The limit itself is still accepted: 51,200,000 bytes pass and 51,200,001 do not. Leaving
        // here comes before any server call, so the pending removals also stay with the form for a
        // later attempt.
        if (total > LimiteSubida) {
            MuestraMensaje(rsgError, u"El conjunto de documentos nuevos a subir sobrepasa el límite de 50MB por subida"_s,
                           MB_ICONINFORMATION, MB_OK);
            return;
        }
    }
    if (nuevos.isEmpty() && borrados.isEmpty())
        return;

    // Goes in as the list to save and comes back as the server's answer, which may hold no list;
    // hence the test in the loop that reads it.
    std::optional<EnvDocStructArray> guardados = comoArray(nuevos);
    int codigo = 0;
    fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
    // If this call throws, the next statement is not reached and the form keeps its removals for
    // another attempt.
    fClientDataModule->ServicioMantenimientos()->GrabaEnvDoc(AgeCargo, AgeOri, Albaran, comoArray(borrados), guardados, codigo);
    // The removals reached the server: whatever it answered, they are not sent again.
    m_form.OlvidaDocumentosBorrados(Destino);
    // A refused save ends here, before any table row changes or any file is uploaded.
    if (codigo != 0)
        return;
    nuevos.clear();
    for (int i = 0; guardados && i < guardados->Count(); ++i)
        nuevos.append(*guardados->ItemAt(i));
    if (tabla.isActive()) {
        const SinFiltro todas(tabla);
        // The rows still carry their provisional I_ID, so they are found by intId and then given
        // intIdOut: a row with -2 answered with 457 becomes 457. The column list and the value
        // list pair up by position and must keep the same order.
        for (const EnvDocStruct& d : std::as_const(nuevos))
            if (d.intId <= 0 && tabla.locate(u"I_ID"_s, d.intId))
                EscribeSinRegistrar(tabla, {u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_ALBARAN"_s, u"I_ID"_s, u"D_FEC_HORA_ALTA"_s},
                                    {AgeCargo, AgeOri, Albaran, d.intIdOut, core::Variant(d.dtFecHoraAltaOut)});
    }
    if (nuevos.isEmpty())
        return;

    THiloTransfiereEnvDoc hilo(*fClientDataModule->Message, takeSessionSnapshot(), directorio);
    // The worker's inputs are filled in before start(), since it may read them as soon as it runs.
    hilo.Documentos = nuevos;
    hilo.RutasDocumentos = pendientes;
    {
        // Closes the progress window however the block is left, an exception included. The block
        // ends before the failure message, so the two are not on screen together.
        const auto cierra = qScopeGuard([] { CierraProcesando(); });
        const QString totales = u"Transfiriendo documentos"_s;
        MuestraProcesando(u"Transferencia de documentos"_s, 100, u"Transfiriendo documentos de envíos"_s, true, 100, totales, false);
        PosicionProgreso1(0, u"Transfiriendo documentos de envíos"_s);
        hilo.start();
        // The first bar follows the whole batch and the second the current file. Both are set to
        // 100 after the wait, because the last refresh may have come before the worker finished.
        EsperaHilo(hilo, [&hilo, &totales] {
            PosicionProgreso1(hilo.PorcentajeTotal, totales);
            PosicionProgreso2(hilo.PorcentajeFichero, u"Transfiriendo \""_s + hilo.FicheroActual() + u'"');
        });
        PosicionProgreso1(100, totales);
        PosicionProgreso2(100, u"Transfiriendo \""_s + hilo.FicheroActual() + u'"');
    }

    const QList<EnvDocStruct>& fallidos = hilo.DocumentosNoTransferidos;
    if (!fallidos.isEmpty()) {
        fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
        // The server is purged first; should the call throw, the table rows are left in place.
        fClientDataModule->ServicioMantenimientos()->BorraEnvDocNoTransferidos(AgeCargo, AgeOri, Albaran, comoArray(fallidos));
        if (tabla.isActive()) {
            const SinFiltro todas(tabla);
            for (const EnvDocStruct& d : fallidos)
                if (tabla.locate(u"I_ID"_s, d.intId))
                    BorraFilaSinRegistrar(tabla);
        }
        MuestraMensaje(rsgInformacion, mensajeFallidos(fallidos), MB_ICONINFORMATION, MB_OK);
    }
    // Thrown last, so that the purge and the message about failed documents are already done when
    // the exception leaves.
    if (hilo.CambioVersion)
        throw EgoCambioVersion::crea();
}
