/*
 * Builds two field pages of the pickup form from one class, each described by a Diseno with its
 * names and its list of fields. DatosDestino and DatosAdicionales give the two designs, and the
 * constructor turns the chosen one into a panel of controls bound to the source it receives.
 */
#include "pickups/form/PaginaDatosRecogida.h"

#include <QtWidgets/QBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace recogidas {

namespace {

// Only an entry with a second value names a table field: mdbObsDes has V_OBS_DES, while
// mdbObsDesDestinos has none. The final true stands on the entry that opens a group, as lbRef2
// does for cdbeRef2 and bCopiarRef2.
const QList<CampoRecogida> camposDestino{
        {u"lbObsDes"_s, {}, u"Observaciones de destino"_s, true}, {u"mdbObsDes"_s, u"V_OBS_DES"_s},
        {u"mdbObsDesDestinos"_s, {}},
        {u"lbRef2"_s, {}, u"Referencia 2"_s, true}, {u"cdbeRef2"_s, {}}, {u"bCopiarRef2"_s, {}, u"Copiar"_s},
        {u"lbRef3"_s, {}, u"Referencia 3"_s, true}, {u"cdbeRef3"_s, {}}, {u"bCopiarRef3"_s, {}, u"Copiar"_s},
};

const QList<CampoRecogida> camposAdicionales{
        {u"lbCampo1"_s, {}, u"Campo 1"_s, true}, {u"cdbeCampo1"_s, u"V_CAMPO_1"_s}, {u"cdbeCampo1Destinos"_s, {}},
        {u"lbCampo2"_s, {}, u"Campo 2"_s, true}, {u"cdbeCampo2"_s, u"V_CAMPO_2"_s}, {u"cdbeCampo2Destinos"_s, {}},
        {u"lbCampo3"_s, {}, u"Campo 3"_s, true}, {u"cdbeCampo3"_s, u"V_CAMPO_3"_s}, {u"cdbeCampo3Destinos"_s, {}},
        {u"lbCampo4"_s, {}, u"Campo 4"_s, true}, {u"mdbCampo4"_s, u"V_CAMPO_4"_s}, {u"mdbCampo4Destinos"_s, {}},
        {u"chbdbCampo5"_s, u"B_CAMPO_5"_s, u"Campo 5"_s, true}, {u"chbdbCampo5Destinos"_s, {}, u"Campo 5"_s},
        {u"bebdCodTipoServDestinos"_s, {}, {}, true}, {u"edCodTipoServDestinos"_s, {}},
        {u"cdbeRefDestinos"_s, {}, {}, true}, {u"cdbeBulDestinos"_s, {}},
        {u"cedbPesoDestinos"_s, {}, {}, true}, {u"cedbReembolsoDestinos"_s, {}},
        {u"chbdbAcuseDestinos"_s, {}, u"Acuse"_s, true}, {u"chbdbRetornoDestinos"_s, {}, u"Retorno"_s},
        {u"chbdbSabadoDestinos"_s, {}, u"Sábado"_s},
        {u"bebdCodSalRutaDestinos"_s, {}, {}, true}, {u"edCodSalRutaDestinos"_s, {}},
};

} // namespace

const PaginaDatosRecogida::Diseno& PaginaDatosRecogida::DatosDestino()
{
    // Diseno keeps a reference to the list, not a copy, so the list must live as long as the
    // design; both last until the program ends.
    static const Diseno diseno{u"tsDatosDerechaDes", u"Datos de destino", u"pnDatosDesPos", camposDestino};
    return diseno;
}

const PaginaDatosRecogida::Diseno& PaginaDatosRecogida::DatosAdicionales()
{
    static const Diseno diseno{u"tsDatosAdicionales", u"Datos adicionales", u"pnDatosAdicDesPos", camposAdicionales};
    return diseno;
}

PaginaDatosRecogida::PaginaDatosRecogida(const Diseno& diseno, ContextoPagina<RecogidaMostrada>& contexto, widgets::DataSource* fuente,
                                         QWidget* padre)
    : PaginaFormularioRecogida(nombreSistema(diseno.nombre), nombreSistema(diseno.caption), contexto, padre)
{
    ConBarra({}, {});
    m_panel = new QWidget(this);
    m_panel->setObjectName(nombreSistema(diseno.panel));
    ConstruyeCampos(*m_panel, diseno.campos, fuente);
    static_cast<QBoxLayout*>(layout())->addWidget(m_panel);
    // The stretch takes the spare height, which keeps the panel at the top of the page.
    static_cast<QBoxLayout*>(layout())->addStretch();
}

} // namespace recogidas
