/*
 * Records parcel readings against the shipments already listed in the grid and keeps their counts
 * in step. A reading starts from a scanned label or from the current row; both meet in LeeBulto,
 * which finds the row, and go on to registraYSigue, which records the parcel and then either
 * counts it or offers the remaining ones. The window of remaining parcels can hand back another
 * shipment's label, so registraYSigue and LeeBultosRestantes may call each other again for that
 * shipment. The label travels through the text of meEnvio, which must be set before registraYSigue
 * runs. The options are taken once per reading and passed down the whole chain.
 */
#include "reports/traceability/finalclient/LecturaInfTrazEnvCli.h"

#include "base/appGlobales.h"
#include "base/appSonidos.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "framework/forms/TfFormBase.h"
#include "platform/dataset/MemTable.h"
#include "shipments/routines/CodigosEnvio.h"
#include "shipments/routines/ProcedimientosEnvio.h"
#include "shipments/routines/TfEnvError.h"
#include "shipments/routines/TfEnvTrazBulSinLec.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QLineEdit>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace informes {

namespace {

const QString kPuntoVacio = u"El código del punto de lectura viene vacío."_s;
const QString kEnvioNoExiste = u"El envío no existe"_s;
const QString kPrimerBulto = u"001"_s;

// Exactly three ASCII digits: "001" passes, while "01", "0012" and "A01" do not.
bool esNumeroBulto(const QString& bulto)
{
    return bulto.size() == 3 && std::all_of(bulto.cbegin(), bulto.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

FilaTrazEnvCli DestinoFilaTrazEnvCli(int leidos, int bultos, int n, LecturasInfTrazEnvCli lecturas, bool validar,
                                     ValidadosInfTrazEnvCli validados)
{
    // With 2 of 5 parcels read and n = 1, 3 < 5 and the row counts whatever the options say. With
    // 4 of 5 read, 5 < 5 is false and the options below decide.
    if (leidos + n < bultos)
        return FilaTrazEnvCli::Cuenta;
    switch (lecturas) {
    case LecturasInfTrazEnvCli::ConPendientes:
        return FilaTrazEnvCli::Sale;
    case LecturasInfTrazEnvCli::Todos:
        return validar && validados == ValidadosInfTrazEnvCli::NoValidados ? FilaTrazEnvCli::Sale : FilaTrazEnvCli::Cuenta;
    case LecturasInfTrazEnvCli::SinPendientes:
        break;
    }
    return FilaTrazEnvCli::Queda;
}

// The window, the table and the edit are held by reference and must outlive this object. The
// point's control is held in a QPointer, which turns null if the control is destroyed first.
LecturaInfTrazEnvCli::LecturaInfTrazEnvCli(TfFormBase& ventana, dataset::MemTable& tabla, QLineEdit& meEnvio, QWidget& puntoLectura,
                                           std::function<OpcionesLecturaTrazEnvCli()> opciones)
    : m_ventana(ventana), m_tabla(tabla), m_meEnvio(meEnvio), m_punto(&puntoLectura), m_opciones(std::move(opciones))
{
}

void LecturaInfTrazEnvCli::ActualizaLecturasFila(dataset::MemTable& tabla, const QString& ageCargo, const QString& ageOri,
                                                 const QString& albaran, int n, const OpcionesLecturaTrazEnvCli& o)
{
    // The locate also moves the table's cursor: the reads, the edit and the delete below all act
    // on the row it found. A shipment no longer listed changes nothing.
    if (!tabla.isActive() || !tabla.locate(u"V_COD_AGE_CARGO;V_COD_AGE_ORI;V_ALBARAN"_s, {ageCargo, ageOri, albaran}))
        return;
    const int leidos = tabla.value(u"I_LEIDOS"_s).toInt();
    const int bultos = tabla.value(u"I_BUL"_s).toInt();
    const FilaTrazEnvCli destino = DestinoFilaTrazEnvCli(leidos, bultos, n, o.lecturas, o.validar, o.validados);
    if (destino == FilaTrazEnvCli::Queda)
        return;
    // The grid's own change: nothing to send.
    const bool registra = tabla.logChanges();
    tabla.setLogChanges(false);
    // The guard puts the former setting back on both ways out, the early return after deleteRecord
    // included.
    const auto fin = qScopeGuard([&tabla, registra] { tabla.setLogChanges(registra); });
    if (destino == FilaTrazEnvCli::Sale) {
        tabla.deleteRecord();
        return;
    }
    // Never more read than the shipment's parcels.
    const int nuevos = std::clamp(leidos + n, 0, std::max(bultos, leidos));
    // With 3 of 5 read and n = 4, clamp(7, 0, 5) gives 5 read and 0 pending. The upper bound takes
    // the larger of both counts, so a row that already shows more readings than parcels is not
    // lowered.
    tabla.edit();
    tabla.setValue(u"I_LEIDOS"_s, nuevos);
    tabla.setValue(u"I_PENDIENTES"_s, bultos - nuevos);
    tabla.post();
}

bool LecturaInfTrazEnvCli::hayPunto(const OpcionesLecturaTrazEnvCli& o) const
{
    if (!o.punto.trimmed().isEmpty())
        return true;
    MuestraMensaje(rsgError, kPuntoVacio, MB_ICONINFORMATION, MB_OK);
    // Focus goes to the point only while its control still exists and can take it; the message is
    // shown in either case.
    if (m_punto && m_punto->isEnabled() && m_punto->isVisible())
        m_punto->setFocus(Qt::OtherFocusReason);
    return false;
}

void LecturaInfTrazEnvCli::vaciaEnvio() const
{
    m_meEnvio.clear();
    if (m_meEnvio.isEnabled() && m_meEnvio.isVisible())
        m_meEnvio.setFocus(Qt::OtherFocusReason);
}

void LecturaInfTrazEnvCli::LeeEtiqueta()
{
    if (!m_tabla.isActive())
        return;
    // One snapshot serves the whole chain, so all its readings use the same point and switches,
    // even when the remaining parcels' window opens in between.
    const OpcionesLecturaTrazEnvCli o = m_opciones();
    if (hayPunto(o)) {
        // A text that is no label (its parcel number three digits) gives empty parts, and then no
        // listed shipment.
        TCodigoBulto codigo;
        if (!DescomponeCodigoBulto(m_meEnvio.text(), codigo) || !esNumeroBulto(codigo.Bulto))
            codigo = TCodigoBulto{};
        LeeBulto(o, codigo.AgeCargo, codigo.Resto, codigo.Bulto, codigo.Albaran);
    }
    vaciaEnvio();
}

void LecturaInfTrazEnvCli::LeeFila()
{
    if (!m_tabla.isActive() || m_tabla.recordCount() == 0)
        return;
    const OpcionesLecturaTrazEnvCli o = m_opciones();
    if (!hayPunto(o))
        return;
    LeeBulto(o, m_tabla.value(u"V_COD_AGE_CARGO"_s).toString(), m_tabla.value(u"V_CP_DES"_s).toString(), kPrimerBulto,
             m_tabla.value(u"V_ALBARAN"_s).toString());
}

void LecturaInfTrazEnvCli::LeeBulto(const OpcionesLecturaTrazEnvCli& o, const QString& ageCargo, const QString& cpDes, const QString& bulto,
                                    const QString& albaran)
{
    // The label is rebuilt from its parts in a fixed order: agency "0001", albarán "123", parcel
    // "001" and postcode "28001" give "000112300128001". registraYSigue records whatever text
    // stands here, so a row's reading takes the same path as a scanned one.
    m_meEnvio.setText(ageCargo + albaran + bulto + cpDes);
    // The empty parts are tested before the search, so a text that could not be split never
    // matches a row whose fields happen to be blank.
    if (ageCargo.isEmpty() || albaran.isEmpty() || !m_tabla.locate(u"V_COD_AGE_CARGO;V_ALBARAN"_s, {ageCargo, albaran})) {
        EnvioNoExiste(o);
    } else {
        registraYSigue(o, ageCargo, m_tabla.value(u"V_COD_AGE_ORI"_s).toString(), albaran, cpDes, m_tabla.value(u"I_BUL"_s).toInt());
    }
    vaciaEnvio();
}

// A refused reading (its sound and window given by RegistraLecturaBulto) counts nothing and
// offers no more parcels.
void LecturaInfTrazEnvCli::registraYSigue(const OpcionesLecturaTrazEnvCli& o, const QString& ageCargo, const QString& ageOri,
                                          const QString& albaran, const QString& cpDes, int bultos)
{
    TLecturaBulto lectura;
    if (RegistraLecturaBulto(m_meEnvio.text(), o.punto, m_ventana.NomMenu(), m_ventana.CaptionMenu(), o.validar, o.mostrarMensaje, lectura,
                             true, true, true)
        != 0)
        return;
    // A shipment of one parcel is complete with this reading and is counted directly; from two
    // parcels up, the count waits for the window of the remaining ones.
    if (bultos < 2)
        ActualizaLecturasFila(m_tabla, ageCargo, ageOri, albaran, 1, o);
    else
        LeeBultosRestantes(o, ageCargo, ageOri, albaran, cpDes, bultos);
}

void LecturaInfTrazEnvCli::LeeBultosRestantes(const OpcionesLecturaTrazEnvCli& o, const QString& ageCargo, const QString& ageOri,
                                              const QString& albaran, const QString& cpDes, int bultos)
{
    // None left at the point: the reading made still counts on the row.
    const QStringList pendientes = BultosPendientes(ageCargo, ageOri, albaran, cpDes, o.punto, bultos);
    if (pendientes.isEmpty()) {
        ActualizaLecturasFila(m_tabla, ageCargo, ageOri, albaran, 1, o);
        return;
    }
    int lecturas = 0;
    QString envio, otroCargo, otroOri, otroAlbaran, otroCP;
    {
        // The window lives only in this block: its results are copied out and it is destroyed
        // before another shipment's reading begins, so a chain of labels does not pile up windows.
        const std::unique_ptr<TfEnvTrazBulSinLec> ventana(TfFormBase::Nuevo<TfEnvTrazBulSinLec>(&m_ventana));
        ventana->setNomMenu(m_ventana.NomMenu());
        ventana->setCaptionMenu(m_ventana.CaptionMenu());
        ventana->setEnvio(ageCargo, albaran, cpDes);
        ventana->PuntoLect = o.punto;
        ventana->Validar = o.validar;
        ventana->MostrarMensaje = o.mostrarMensaje;
        ventana->ReproducirSonido = true;
        // Starts at 1 for the parcel registraYSigue has just recorded. The value found after exec
        // becomes the n added to the row.
        ventana->Lecturas = 1;
        ventana->setBultos(pendientes);
        ventana->exec();
        envio = ventana->Envio;
        lecturas = ventana->Lecturas;
        otroCargo = ventana->AgeCargo;
        otroOri = ventana->AgeOri;
        otroAlbaran = ventana->Albaran;
        otroCP = ventana->CPDes;
    }
    m_meEnvio.setText(envio);
    // The first shipment's row is settled before the label handed back is looked at, since the
    // next locate moves the cursor elsewhere.
    ActualizaLecturasFila(m_tabla, ageCargo, ageOri, albaran, lecturas, o);
    if (envio.trimmed().isEmpty())
        return;
    // Another shipment's label scanned there: its reading goes on from this report.
    if (m_tabla.isActive() && m_tabla.locate(u"V_COD_AGE_CARGO;V_COD_AGE_ORI;V_ALBARAN"_s, {otroCargo, otroOri, otroAlbaran}))
        registraYSigue(o, otroCargo, otroOri, otroAlbaran, otroCP, m_tabla.value(u"I_BUL"_s).toInt());
    else
        EnvioNoExiste(o);
}

void LecturaInfTrazEnvCli::EnvioNoExiste(const OpcionesLecturaTrazEnvCli& o) const
{
    // Sound and window are switched separately, the sound by the session and the window by the
    // reading's options.
    if (SesionActiva.SonidosActivos)
        ReproduceSonidoError();
    if (o.mostrarMensaje)
        MuestraEnvErrorTexto(kEnvioNoExiste, m_ventana.NomMenu(), m_ventana.CaptionMenu());
}

} // namespace informes
