#include "data/BranchLookups.h"

#include "data/AppComCanales.h"
#include "data/EjecutaServidor.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "platform/dataset/DatasetError.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/DataParameterArray.h"
#include "service/IMantenimientosService.h"
#include "service/ImagenesGuidArray.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>

namespace {

// The row of the code without moving the table's cursor; -1 when none.
int rowOf(dataset::MemTable& table, const QString& code)
{
    if (!table.isActive())
        table.open();
    const int field = table.fieldIndex(QStringLiteral("V_COD"));
    for (int i = 0; i < table.recordCount(); ++i) {
        if (table.valueAt(i, field).toString() == code)
            return i;
    }
    return -1;
}

} // namespace

void CargaDatosMoneda(const QString& codMoneda, dataset::MemTable& monedas)
{
    const int row = rowOf(monedas, codMoneda);
    if (row < 0)
        return;
    auto value = [&](const char* name) { return monedas.valueAt(row, monedas.fieldIndex(QString::fromLatin1(name))); };
    SesionActiva.CodMoneda = value("V_COD").toString();
    SesionActiva.SimboloMoneda = value("V_ABREV").toString();
    SesionActiva.SimboloDelante = value("B_ABREV_DEL").toBool();
    SesionActiva.DecimalesMoneda = value("I_DEC").toInt();
}

QString CodigoCentroRegional(dataset::MemTable& agencias, const QString& codAgencia)
{
    const int row = rowOf(agencias, codAgencia);
    return row < 0 ? QString() : agencias.valueAt(row, agencias.fieldIndex(QStringLiteral("V_COD_CR"))).toString();
}

QString TipoRelacionAgencia(const QString& primera, const QString& segunda, const QString& tercera)
{
    const bool conSegunda = primera == segunda;
    const bool conTercera = primera == tercera;
    if (conSegunda && conTercera)
        return QStringLiteral(" ");
    if (conSegunda)
        return QStringLiteral("P");
    if (conTercera)
        return QStringLiteral("R");
    return QStringLiteral("I");
}

bool EsAgenciaPropia(const QString& codAgencia)
{
    Q_ASSERT(fcdmMantenimientos);
    remoting::DataParameterArray entrada;
    remoting::DataParameter& p = entrada.AddNew();
    p.Name = QStringLiteral("vCodAge");
    p.Value = codAgencia;
    remoting::DataParameterArray salida;
    EjecutaComandoServidor(QStringLiteral("PA_ES_AGE_PROPIA"), entrada, salida, fcdmMantenimientos->rcRemoteCommand);
    for (int i = 0; i < salida.Count(); ++i) {
        if (salida.ItemAt(i)->Name.compare(QLatin1String("bAgePropia"), Qt::CaseInsensitive) == 0)
            return salida.ItemAt(i)->Value.toBool();
    }
    return false;
}

QString NombreTablaConsulta()
{
    const QObject* app = QCoreApplication::instance();
    for (int n = 0;; ++n) {
        const QString name = QStringLiteral("tbConsulta") + QString::number(n);
        if (!app || !app->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
            return name;
    }
}

void TraeImagenes(dataset::MemTable& destino, const QString& nombreLogico, const QString& campoClave, const QString& where)
{
    Q_ASSERT(fClientDataModule);
    fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
    std::optional<QByteArray> bConsulta;
    std::optional<ImagenesGuidArray> arrImagenesGuid;
    fClientDataModule->ServicioMantenimientos()->TablaImagenes(nombreLogico, where, bConsulta, arrImagenesGuid);

    // Named before it joins the application, so that the name it takes is a free one.
    auto consulta = std::make_unique<dataset::MemTable>();
    consulta->setObjectName(NombreTablaConsulta());
    consulta->setParent(QCoreApplication::instance());
    consulta->setLogicalName(nombreLogico);
    CargaTablaDeStream(*consulta, bConsulta.value_or(QByteArray()));

    // The first picture of each GUID.
    QHash<QString, QByteArray> imagenes;
    if (arrImagenesGuid) {
        for (int i = 0; i < arrImagenesGuid->Count(); ++i) {
            const ImagenesGuid* imagen = arrImagenesGuid->ItemAt(i);
            if (imagen && !imagenes.contains(imagen->strGuid))
                imagenes.insert(imagen->strGuid, imagen->strImagen.toLatin1());
        }
    }

    const QStringList campos = {QStringLiteral("U_GUID"), campoClave, QStringLiteral("V_NOM_FIC"), QStringLiteral("V_TIPO_FIC"),
                                QStringLiteral("V_OBS"), QStringLiteral("D_FEC_HORA_ALTA")};
    QList<int> columnas;
    if (consulta->recordCount() > 0) {
        for (const QString& campo : campos) {
            columnas.append(consulta->fieldIndex(campo));
            if (columnas.last() < 0)
                throw dataset::DatasetError(QStringLiteral("The images of %1 come without %2").arg(nombreLogico, campo));
        }
    }
    AbreTablaVacia(destino);
    for (int fila = 0; fila < consulta->recordCount(); ++fila) {
        destino.append();
        for (int i = 0; i < campos.size(); ++i)
            destino.setValue(campos[i], consulta->valueAt(fila, columnas[i]));
        destino.setValue(QStringLiteral("IM_IMAGEN"), imagenes.value(consulta->valueAt(fila, columnas[0]).toString()));
        destino.post();
    }
}
