#include "distribution/monitor/TfMapaRepartidor.h"

#include "data/QueryFragment.h"
#include "data/TfcdmConsultas.h"
#include "distribution/monitor/DireccionesMapaRep.h"
#include "base/appGlobales.h"
#include "base/appStrs.h"
#include "base/appUtilidades.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/VentanaAbierta.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/TimeEdit.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

const QString sinPosicionesMapa = u"No existen posiciones del repartidor/es seleccionado/s a partir de la fecha/hora indicada"_s;
constexpr int filasLeidasMapa = 10;

} // namespace

TfMapaRepartidor::TfMapaRepartidor(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fMapaRepartidor"_s);
    setWindowTitle(u"Posición de repartidores"_s);

    auto* contenido = new QWidget(this);
    auto* rejilla = new QGridLayout(contenido);
    cbbEstado = new QComboBox(contenido);
    cbbEstado->setObjectName(u"cbbEstado"_s);
    cbbEstado->addItems({u"Conectado"_s, u"Desconectado"_s, u"Todos"_s});
    cdeFecha = new widgets::DateEdit(contenido);
    cdeFecha->setObjectName(u"cdeFecha"_s);
    teDesde = new widgets::TimeEdit(contenido);
    teDesde->setObjectName(u"teDesde"_s);
    teDesde->setDisplayFormat(u"hh:mm"_s);
    int fila = 0;
    for (const auto& [texto, control] : {std::pair<QString, QWidget*>{u"Estado GPS"_s, cbbEstado},
                                         std::pair<QString, QWidget*>{u"A partir del día"_s, cdeFecha},
                                         std::pair<QString, QWidget*>{u"a las"_s, teDesde}}) {
        auto* etiqueta = new QLabel(texto, contenido);
        etiqueta->setBuddy(control);
        rejilla->addWidget(etiqueta, fila, 0);
        rejilla->addWidget(control, fila++, 1);
    }
    bbtnVer = new QPushButton(u"Ver"_s, contenido);
    bbtnVer->setObjectName(u"bbtnVer"_s);
    rejilla->addWidget(bbtnVer, fila, 1, Qt::AlignRight);
    setContenido(contenido);
    auto* comandos = new ComandosFormulario(this);
    comandos->registra(bbtnVer, [this] { bbtnVerClick(); });
    setFixedSize(360, sizeHint().height());
}

void TfMapaRepartidor::Muestra(const TfFormBase& dueno, const QStringList& repartidores, MemTable& estados)
{
    if (repartidores.isEmpty()) {
        MuestraMensaje(rsgError, u"Debe seleccionar al menos un repartidor"_s, MB_ICONINFORMATION, MB_OK);
        return;
    }
    AbreModalRegistrada(u"TfMapaRepartidor"_s, dueno, [&](const VentanaAbierta& v) {
        v.asigna(props::Repartidores, repartidores);
        v.asigna(props::Tabla, &estados);
    });
}

void TfMapaRepartidor::FormShow()
{
    TfFormBase::FormShow();
    if (!cdeFecha->date())
        cdeFecha->setDate(core::DateTime::today());
    cdeFecha->focusTarget()->setFocus(Qt::OtherFocusReason);
}

void TfMapaRepartidor::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    const QString navega = rsTeclasCerrarNavega.text();
    setAyudaTeclado(cbbEstado, navega);
    setAyudaTeclado(cdeFecha, rsTeclasFecha.text() + u", "_s + navega);
    setAyudaTeclado(teDesde, navega);
    setAyudaTeclado(bbtnVer, u"[Intro] Ver"_s);
}

QString TfMapaRepartidor::CondicionRepartidores() const
{
    const QString estado = cbbEstado->currentText();
    QStringList encontrados;
    if (m_estados && m_estados->isActive()) {
        for (const QString& codigo : Repartidores) {
            const bool hallado = estado == u"Todos"
                                     ? m_estados->find(u"V_COD"_s, {codigo}).has_value()
                                     : m_estados->find(u"V_COD;V_ESTADO_GPS"_s, {codigo, estado}).has_value();
            if (hallado)
                encontrados.append(codigo);
        }
    }
    const QString columna = u"POS.V_COD_REP"_s;
    QueryFragment condicion(QueryFragment::Start::And);
    condicion.add(encontrados.isEmpty() ? querytext::equals(columna, QString()) : querytext::equalsAny(columna, encontrados));
    return condicion.text();
}

void TfMapaRepartidor::bbtnVerClick()
{
    cdeFecha->acceptText();
    if (!CompruebaValor(cdeFecha, u"Debe indicar una fecha correcta"_s, true))
        return;
    const std::optional<QString> base = BaseMapas(fcdmConsultas->tbConsVarGen);
    if (!base)
        return;
    MemTable& posiciones = fcdmConsultas->tbConsRepPosicionGPS;
    posiciones.close();
    posiciones.setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
    posiciones.setParam(u"D_FEC_HORA"_s, core::DateTime(cdeFecha->date()->datePart().days() + teDesde->value().days()));
    posiciones.setParam(u"AddSQL"_s, CondicionRepartidores());
    posiciones.open();
    // The page shows the last of the first ten positions read.
    const int ultima = std::min(posiciones.recordCount(), filasLeidasMapa) - 1;
    if (ultima < 0) {
        MuestraMensaje(rsgError, sinPosicionesMapa, MB_ICONINFORMATION, MB_OK);
        return;
    }
    posiciones.setRecNo(ultima + 1);
    const std::optional<QString> direccion =
        DireccionPosicionRep(*base, posiciones.value(u"V_LATITUD"_s).toString(), posiciones.value(u"V_LONGITUD"_s).toString(),
                             FechaHoraMapa(posiciones.value(u"D_FEC_HORA"_s)));
    if (!direccion) {
        MuestraMensaje(rsgError, sinPosicionesMapa, MB_ICONINFORMATION, MB_OK);
        return;
    }
    AbreURL(*direccion);
}
