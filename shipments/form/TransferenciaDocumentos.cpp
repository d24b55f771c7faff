#include "shipments/form/TransferenciaDocumentos.h"

#include "data/AppComCanales.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "base/AppCom.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "framework/forms/TfProcesando.h"
#include "platform/dataset/MemTable.h"
#include "service/DatedFolder.h"
#include "service/EnvDocStructArray.h"
#include "service/IMantenimientosService.h"
#include "shipments/routines/THiloTransfiereEnvDoc.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>

#include <utility>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// The documents table over all its rows while it lives, its filter back afterwards.
class SinFiltro {
public:
    explicit SinFiltro(MemTable& tabla) : m_tabla(tabla), m_filtrado(tabla.isFiltered()), m_filtro(tabla.filter())
    {
        m_tabla.setFiltered(false);
    }
    ~SinFiltro()
    {
        m_tabla.setFilter(m_filtro);
        m_tabla.setFiltered(m_filtrado);
    }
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

// The folder of a new document's local copy: that of the first pending entry named by its GUID.
QString carpetaPendiente(const QStringList& pendientes, const QString& guid)
{
    return CarpetaDocumento(pendientes, DirectorioAplicacion(), guid);
}

} // namespace

TransferenciaDocumentos::TransferenciaDocumentos(Contexto contexto) : m_contexto(std::move(contexto))
{
}

QString TransferenciaDocumentos::ComponeMensajeFallidos(const QList<EnvDocStruct>& fallidos)
{
    QString texto = u"Los siguientes documentos no se han podido transferir al servidor, por favor inténtelo de nuevo:\r"_s;
    for (const EnvDocStruct& d : fallidos)
        texto += u"\r - \""_s + d.strNomFic + u'"';
    return texto;
}

QList<EnvDocStruct> TransferenciaDocumentos::ReuneDocumentosNuevos(int IdEnvDes) const
{
    // The rows the grid shows (those of the destination shown) that the server does not hold yet,
    // each stamped with the destination being transferred.
    const MemTable& tabla = m_contexto.documentos;
    QList<EnvDocStruct> nuevos;
    if (!tabla.isActive())
        return nuevos;
    const QStringList& pendientes = m_contexto.temporales;
    const auto valor = [&tabla](int fila, const QString& campo) { return tabla.valueAt(fila, tabla.fieldIndex(campo)); };
    for (int i = 0; i < tabla.recordCount(); ++i) {
        if (valor(i, u"I_ID"_s).toInt() >= 0)
            continue;
        EnvDocStruct d;
        d.intId = valor(i, u"I_ID"_s).toInt();
        d.intIdEnvDes = IdEnvDes;
        d.strGuidDoc = valor(i, u"U_GUID_DOC"_s).toString().remove(u'{').remove(u'}');
        d.strCodUsuAlta = valor(i, u"V_COD_USU_ALTA"_s).toString();
        d.strNomFic = valor(i, u"V_NOM_FIC"_s).toString();
        d.strDirDocServ = contract::DatedFolder::wireText(DiaCarpetaDocumentos(CarpetaDocumentoPendiente(pendientes, d.strGuidDoc)));
        nuevos.append(d);
    }
    return nuevos;
}

QList<EnvDocStruct> TransferenciaDocumentos::ReuneDocumentosBorrados(int IdEnvDes) const
{
    QList<EnvDocStruct> borrados;
    for (const EnvDocStruct& d : m_contexto.borrados)
        if (d.intIdEnvDes == IdEnvDes)
            borrados.append(d);
    return borrados;
}

bool TransferenciaDocumentos::CompruebaLimiteSubida(const QList<EnvDocStruct>& nuevos) const
{
    const QStringList& pendientes = m_contexto.temporales;
    qint64 total = 0;
    for (const EnvDocStruct& d : nuevos) {
        // A missing copy counts 0.
        total += QFileInfo(FicheroDocumentoLocal(QDir(carpetaPendiente(pendientes, d.strGuidDoc)).filePath(d.strGuidDoc), d.strNomFic)).size();
        if (total > LimiteSubida) {
            MuestraMensaje(rsgError, u"El conjunto de documentos nuevos a subir sobrepasa el límite de 50MB por subida"_s, MB_ICONINFORMATION,
                           MB_OK);
            return true;
        }
    }
    return false;
}

void TransferenciaDocumentos::TransfiereDocumentos(const QString& CodAgeCargo, const QString& CodAgeOri, const QString& Albaran, int IdEnvDes)
{
    QList<EnvDocStruct> nuevos = ReuneDocumentosNuevos(IdEnvDes);
    const QList<EnvDocStruct> borrados = ReuneDocumentosBorrados(IdEnvDes);
    if (CompruebaLimiteSubida(nuevos))
        return;
    if (!nuevos.isEmpty() || !borrados.isEmpty())
        GrabaDocumentos(CodAgeCargo, CodAgeOri, Albaran, IdEnvDes, nuevos, borrados);
}

void TransferenciaDocumentos::GrabaDocumentos(const QString& CodAgeCargo, const QString& CodAgeOri, const QString& Albaran, int IdEnvDes,
                                              QList<EnvDocStruct>& nuevos, const QList<EnvDocStruct>& borrados)
{
    std::optional<EnvDocStructArray> grabados = comoArray(nuevos);
    int codigo = 0;
    fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
    fClientDataModule->ServicioMantenimientos()->GrabaEnvDoc(CodAgeCargo, CodAgeOri, Albaran, comoArray(borrados), grabados, codigo);
    if (codigo != 0) {
        // Nothing was saved: the new rows and the removals stay for the next transfer.
        MuestraMensaje(rsgError, u"El servidor no ha grabado los documentos del envío (código de error %1)."_s.arg(codigo), MB_ICONERROR, MB_OK);
        return;
    }
    nuevos.clear();
    for (int i = 0; grabados && i < grabados->Count(); ++i)
        nuevos.append(*grabados->ItemAt(i));
    ActualizaDocumentosGrabados(nuevos);
    // The removals reached the server.
    m_contexto.olvidaBorrados(IdEnvDes);
    if (!nuevos.isEmpty())
        SubeDocumentos(CodAgeCargo, CodAgeOri, Albaran, nuevos);
}

void TransferenciaDocumentos::ActualizaDocumentosGrabados(const QList<EnvDocStruct>& grabados) const
{
    MemTable& tabla = m_contexto.documentos;
    if (!tabla.isActive())
        return;
    const MemTable& envios = m_contexto.envios;
    const SinFiltro todas(tabla);
    for (const EnvDocStruct& d : grabados)
        if (d.intId < 0 && tabla.locate(u"I_ID"_s, d.intId))
            EscribeSinRegistrar(tabla, {u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_ALBARAN"_s, u"I_ID"_s, u"D_FEC_HORA_ALTA"_s},
                                {envios.value(u"V_COD_AGE_CARGO"_s), envios.value(u"V_COD_AGE_ORI"_s), envios.value(u"V_ALBARAN"_s), d.intIdOut,
                                 core::Variant(d.dtFecHoraAltaOut)});
}

void TransferenciaDocumentos::SubeDocumentos(const QString& CodAgeCargo, const QString& CodAgeOri, const QString& Albaran,
                                             const QList<EnvDocStruct>& nuevos)
{
    // The worker reads its own copies of the documents and of the pending copies' list.
    THiloTransfiereEnvDoc hilo(*fClientDataModule->Message, takeSessionSnapshot(), DirectorioAplicacion());
    hilo.Documentos = nuevos;
    hilo.RutasDocumentos = m_contexto.temporales;
    hilo.RutasDocumentos.detach();
    {
        const auto cierra = qScopeGuard([] { CierraProcesando(); });
        const QString totales = u"Transfiriendo documentos"_s;
        MuestraProcesando(u"Transferencia de documentos"_s, 100, u"Transfiriendo documentos de envíos"_s, true, 100, totales, false);
        PosicionProgreso1(0, u"Transfiriendo documentos de envíos"_s);
        hilo.start();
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
        fClientDataModule->ServicioMantenimientos()->BorraEnvDocNoTransferidos(CodAgeCargo, CodAgeOri, Albaran, comoArray(fallidos));
        if (MemTable& tabla = m_contexto.documentos; tabla.isActive()) {
            const SinFiltro todas(tabla);
            for (const EnvDocStruct& d : fallidos)
                if (tabla.locate(u"I_ID"_s, d.intId))
                    BorraFilaSinRegistrar(tabla);
        }
        MuestraMensaje(rsgInformacion, ComponeMensajeFallidos(fallidos), MB_ICONINFORMATION, MB_OK);
    }
    if (hilo.CambioVersion)
        throw EgoCambioVersion::crea();
}
