#include "settlements/couriers/prints/TfLiqRep.h"

#include "base/appGlobales.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/RangoFechas.h"
#include "framework/forms/appReports.h"
#include "framework/forms/gorbInformes.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "settlements/couriers/prints/ConsultaLiqRep.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

QString diaLiqRep(const std::optional<QDate>& d)
{
    return d ? d->toString(u"dd/MM/yy"_s) : QString();
}

} // namespace

TfLiqRep::TfLiqRep(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fLiqRep"_s);
    setWindowTitle(u"Liquidación de repartidores"_s);
    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    const RangoFechas rango = CreaRangoFechas(contenido, u" Fecha de reparto "_s);
    cdeDesde = rango.desde;
    cdeHasta = rango.hasta;
    Repartidores = CreaListaConTodos(contenido, u" Repartidores "_s, u"chlbRepartidores"_s, u"chbRepartidores"_s, u"Todos"_s);
    cbSaltoPaginaRep = new QCheckBox(u"Salto de página por repartidor"_s, contenido);
    cbSaltoPaginaRep->setObjectName(u"cbSaltoPaginaRep"_s);
    cbSaltoPaginaRep->setChecked(true);
    auto* filas = new QHBoxLayout();
    auto* izquierda = new QVBoxLayout();
    izquierda->addWidget(rango.grupo);
    izquierda->addWidget(cbSaltoPaginaRep);
    izquierda->addStretch(1);
    filas->addLayout(izquierda, 1);
    filas->addWidget(Repartidores.grupo, 1);
    columna->addLayout(filas, 1);
    AnadeBotonesImprimirCerrar(contenido, *columna, bImprimir, bCerrar, [this] { bImprimirClick(); });
    bImprimir->setText(u"&Imprimir"_s);
    setContenido(contenido);
    resize(620, 400);
    setTabOrder(cdeHasta, Repartidores.todos);
    setTabOrder(Repartidores.lista, cbSaltoPaginaRep);
}

TfLiqRep::~TfLiqRep()
{
    if (fcdmConsultas)
        fcdmConsultas->tbConsLiqRep.close();
}

void TfLiqRep::FormCreate()
{
    TfFormBase::FormCreate();
    CargaListaConTodos(fcdmMantenimientos->tbRepartidores, Repartidores);
}

void TfLiqRep::FormShow()
{
    TfFormBase::FormShow();
    RangoFechasHoy(*cdeDesde, *cdeHasta);
}

void TfLiqRep::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    const QString moverse = u"[Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    setAyudaTeclado(cdeDesde, u"[F3] Buscar fecha, "_s + moverse);
    setAyudaTeclado(cdeHasta, u"[F3] Buscar fecha, "_s + moverse);
    setAyudaTeclado(Repartidores.todos, u"[F5] Aplicar filtro, "_s + moverse);
    setAyudaTeclado(Repartidores.lista, u"[Esc] Cerrar"_s);
    setAyudaTeclado(bImprimir, u"[Intro] Imprimir, [Esc] Cerrar"_s);
    setAyudaTeclado(bCerrar, u"[Intro, Esc] Cerrar"_s);
}

void TfLiqRep::bImprimirClick()
{
    focusNextChild();
    liquidaciones::FiltroLiqRep filtro;
    filtro.desde = DiaFecha(*cdeDesde);
    filtro.hasta = DiaFecha(*cdeHasta);
    filtro.repartidores = Repartidores.Seleccion();
    filtro.agencia = SesionActiva.CodAgencia;
    const QueryFragment consulta = liquidaciones::ConsultaLiqRep(filtro);
    if (!consulta.isValid()) {
        consulta.showMessages();
        return;
    }
    dataset::MemTable& liq = fcdmConsultas->tbConsLiqRep;
    liq.close();
    liq.setParam(u"AddSQL"_s, consulta.text());
    liq.open();
    const QString indice = liq.indexFieldNames();
    const auto restaura = qScopeGuard([&liq, indice] { liq.setIndexFieldNames(indice); });
    liq.setIndexFieldNames(u"V_COD_REP"_s);
    CargaInforme(u"ConsLiqRep"_s, 0, false);
    AsignaTextoInforme(u"mMemoDesde"_s, diaLiqRep(filtro.desde));
    AsignaTextoInforme(u"mMemoHasta"_s, diaLiqRep(filtro.hasta));
    AsignaCondicionGrupo(u"GroupHeader2"_s, u"frxdsConsLiqRep.\"V_COD_REP\""_s, cbSaltoPaginaRep->isChecked());
    PrevisualizaInforme();
}
