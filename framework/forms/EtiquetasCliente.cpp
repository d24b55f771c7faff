/*
 * Works out which label templates apply to a customer and loads the report that prints them. The
 * session's local models are the starting values, and the customer's row in tbConsClientes, read
 * for the given branch, may replace them. The resulting structure then goes to the report loader,
 * which picks one template by transit kind and binds the label table. The tables belong to the
 * shared query module, so resolving a customer also changes the parameters, rows and cursor that
 * other code sees there.
 */
#include "framework/forms/EtiquetasCliente.h"

#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "base/appGlobales.h"
#include "framework/forms/RegistroVentanas.h"
#include "framework/forms/appReports.h"
#include "framework/forms/gorbInformes.h"
#include "platform/dataset/MemTable.h"
#include "platform/reporting/Report.h"

#include <QtWidgets/QDialog>

using namespace Qt::Literals::StringLiterals;

namespace {

// A template field that is neither null nor 0.
int plantilla(const dataset::MemTable& tabla, const QString& campo)
{
    // An empty table counts as no template too, which matters for the exceptions query, whose
    // result is not checked for rows beforehand.
    return tabla.isEmpty() ? 0 : tabla.value(campo).toInt();
}

// The return-label rule of the customer's row.
void etiquetaDevolucion(const dataset::MemTable& clientes, TEtiquetasCliente& etiquetas)
{
    // Reads the current row, so locate must have found the customer first. Both flags have to be
    // set.
    if (!clientes.value(u"B_CLI_DEV_ASOC"_s).toBool() || !clientes.value(u"B_IMPR_ETI_DEV"_s).toBool())
        return;
    etiquetas.ImprimeEtiquetaDev = true;
    // Without a template of its own the customer still prints return labels, with the local model
    // already in EtiquetaDev.
    if (const int dev = plantilla(clientes, u"I_ID_ETIQUETA_DEV"_s))
        etiquetas.EtiquetaDev = dev;
}

// The customer's own pickup and international labels, and its shipment label when conEnvio.
void etiquetasPropias(const dataset::MemTable& clientes, bool conEnvio, TEtiquetasCliente& etiquetas)
{
    if (const int envio = plantilla(clientes, u"I_ID_ETIQUETA"_s); envio && conEnvio)
        etiquetas.Etiqueta = envio;
    if (const int recogida = plantilla(clientes, u"I_ID_ETIQUETA_REC"_s))
        etiquetas.EtiquetaRec = recogida;
    if (const int internacional = plantilla(clientes, u"I_ID_ETIQUETA_INT"_s))
        etiquetas.EtiquetaInt = internacional;
}

} // namespace

TEtiquetasCliente ObtieneEtiquetasCliente(const QString& ageCargo, const QString& cliente)
{
    TEtiquetasCliente etiquetas;
    etiquetas.Etiqueta = SesionActiva.ModeloEtiqueta;
    etiquetas.EtiquetaDev = SesionActiva.ModeloEtiquetaDev;
    etiquetas.EtiquetaRec = SesionActiva.ModeloEtiquetaRec;
    etiquetas.EtiquetaInt = SesionActiva.ModeloEtiquetaInt;
    // Rests on the order of LoginKind: from Other upwards the local models are returned before the
    // query module is needed.
    if (SesionActiva.TipoLogin >= LoginKind::Other)
        return etiquetas;
    Q_ASSERT(fcdmConsultas && fClientDataModule);
    dataset::MemTable& clientes = fcdmConsultas->tbConsClientes;

    if (SesionActiva.TipoLogin != LoginKind::Branch) {
        dataset::MemTable& excepciones = fcdmConsultas->tbConsExcImprEtiqCli;
        excepciones.setParam(u"V_COD_AGE"_s, ageCargo);
        excepciones.setParam(u"V_COD_CLI"_s, cliente);
        clientes.setParam(u"V_COD_AGE"_s, ageCargo);
        fClientDataModule->TraeMaestroDetalle({TMaestroDetalle{&excepciones, nullptr, QString()}, TMaestroDetalle{&clientes, nullptr, QString()}},
                                              ServiceKind::ConsultasService);
        if (const int excepcion = plantilla(excepciones, u"I_ID_REP"_s))
            etiquetas.Etiqueta = excepcion;
        // A customer that is not among the branch's rows keeps the local models, plus the
        // exception's shipment label if there was one.
        if (!clientes.locate(u"V_COD"_s, cliente))
            return etiquetas;
        etiquetaDevolucion(clientes, etiquetas);
        // Still 0 only when neither the local model nor the exception gave a label. With a local
        // model of 5 the customer's pickup and international templates are not applied either,
        // unlike for a branch login.
        if (etiquetas.Etiqueta == 0)
            etiquetasPropias(clientes, true, etiquetas);
        return etiquetas;
    }

    // Closed first so that the open reads the rows of the new branch.
    clientes.close();
    clientes.setParam(u"V_COD_AGE"_s, ageCargo);
    clientes.open();
    if (!clientes.locate(u"V_COD"_s, cliente))
        return etiquetas;
    etiquetaDevolucion(clientes, etiquetas);
    etiquetasPropias(clientes, SesionActiva.ModeloEtiqueta == 0, etiquetas);
    return etiquetas;
}

void CargaInformeEtiquetas(const QString& transito, const TEtiquetasCliente& etiquetas)
{
    if (transito == u"I")
        CargaInforme(u"ConsImprEtiqInt"_s, etiquetas.EtiquetaInt, false);
    else if (transito == u"R")
        CargaInforme(u"ConsImprEtiqRec"_s, etiquetas.EtiquetaRec, false);
    else
        CargaInforme(u"ConsImprEtiq"_s, etiquetas.Etiqueta, false);
    // The three reports read the same table; only the template differs.
    MotorInformes().addDataSet(reporting::Report::dataSetNameOf(u"dsConsImprEtiq"_s), &fcdmConsultas->tbConsImprEtiq);
}

bool AbreConfiguracionLocal(const QString& nomMenu, const QString& captionMenu)
{
    RegistroVentanas::Apertura apertura;
    apertura.clase = u"TfConfiguracionLocal"_s;
    apertura.tipo = TipoApertura::ModalLiberada;
    apertura.nomMenu = nomMenu;
    apertura.captionMenu = captionMenu;
    return RegistroVentanas::global().abre(apertura) == QDialog::Accepted;
}
