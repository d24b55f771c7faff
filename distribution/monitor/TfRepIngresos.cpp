#include "distribution/monitor/TfRepIngresos.h"

#include "data/LookupOperations.h"
#include "data/QueryFragment.h"
#include "data/TfcdmConsultas.h"
#include "base/appGlobales.h"
#include "base/appStrs.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/FormulariosLista.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/VentanaAbierta.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"

#include <QtGui/QIcon>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using dataset::Field;
using dataset::FieldType;
using dataset::MemTable;

TfRepIngresos::TfRepIngresos(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fRepIngresos"_s);
    setWindowTitle(u"Total de reembolsos a ingresar de forma automática"_s);
    m_totales.setObjectName(u"tbTotales"_s);
    m_totales.setLogChanges(false);
    m_totales.setFields({Field(u"V_COD_REP"_s, FieldType::String, 5), Field(u"F_TOTAL"_s, FieldType::Float)});

    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    auto* rejilla = new widgets::Grid(contenido);
    rejilla->setObjectName(u"grRepartidores"_s);
    grdRepartidores = new widgets::GridTableView;
    grdRepartidores->setObjectName(u"grdRepartidores"_s);
    rejilla->addLevel(grdRepartidores, u"grlRepartidores"_s);
    grdRepartidores->setTable(&m_totales);
    grdRepartidores->addColumn(u"grdRepartidoresRepartidor"_s, u"V_COD_REP"_s, u"Repartidor"_s);
    grdRepartidores->addColumn(u"grdRepartidoresTotal"_s, u"F_TOTAL"_s, u"Total"_s, 1);
    grdRepartidores->setFooterSummary(grdRepartidores->columnByField(u"F_TOTAL"_s), widgets::SummaryKind::Sum);
    widgets::GridTableView::Options opciones = grdRepartidores->options();
    opciones.editing = opciones.appending = opciones.inserting = opciones.deleting = false;
    grdRepartidores->setOptions(opciones);
    grdRepartidores->setFilterRowVisible(false);
    grdRepartidores->setGroupByBoxVisible(false);
    columna->addWidget(rejilla, 1);

    auto* fila = new QHBoxLayout;
    auto* lbBanco = new QLabel(u"Banco"_s, contenido);
    beNomBan = new widgets::ButtonEdit(contenido);
    beNomBan->setObjectName(u"beNomBan"_s);
    beNomBan->setMaxLength(60);
    beNomBan->addButton(QIcon(), u"Buscar banco"_s);
    lbBanco->setBuddy(beNomBan);
    edIdBan = new QLineEdit(contenido);
    edIdBan->setObjectName(u"edIdBan"_s);
    edIdBan->hide();
    fila->addWidget(lbBanco);
    fila->addWidget(beNomBan, 1);
    fila->addWidget(edIdBan);
    columna->addLayout(fila);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    bAcepta = new QPushButton(u"Aceptar"_s, contenido);
    bAcepta->setObjectName(u"bAcepta"_s);
    bCancela = new QPushButton(u"Cancelar"_s, contenido);
    bCancela->setObjectName(u"bCancela"_s);
    botones->addWidget(bAcepta);
    botones->addWidget(bCancela);
    columna->addLayout(botones);
    setContenido(contenido);
    resize(420, 360);

    auto* comandos = new ComandosFormulario(this);
    comandos->registra(bAcepta, [this] { bAceptaClick(); });
    comandos->registra(bCancela, [this] { reject(); });
    connect(beNomBan, &widgets::ButtonEdit::exited, this, [this] { EjecutaComando([this] { beNomBanExit(); }); });
    connect(beNomBan, &widgets::ButtonEdit::buttonClicked, this, [this] { EjecutaComando([this] { beNomBanButtonClick(); }); });
}

std::optional<int> TfRepIngresos::EligeBanco(const TfFormBase& dueno, const QStringList& repartidores, const RepReembolsosStructArray& totales)
{
    int banco = 0;
    const std::optional<int> resultado = AbreModalRegistrada(u"TfRepIngresos"_s, dueno, [&](const VentanaAbierta& v) {
        v.asigna(props::Repartidores, repartidores);
        v.asigna(props::RepReembolsos, totales);
        v.asigna(props::IdBancoIng, &banco);
    });
    if (resultado != QDialog::Accepted)
        return std::nullopt;
    return banco;
}

QString TfRepIngresos::filtroBancos()
{
    return querytext::equals(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
}

void TfRepIngresos::FormShow()
{
    TfFormBase::FormShow();
    m_totales.close();
    m_totales.open();
    for (const QString& codigo : std::as_const(Repartidores)) {
        // The last total of the courier, 0 without one.
        double total = 0;
        for (int i = 0; i < RepReembolsos.Count(); ++i)
            if (const RepReembolsoStruct* r = RepReembolsos.ItemAt(i); r && r->strCodRep == codigo)
                total = r->dTotal;
        m_totales.insertRows({{{u"V_COD_REP"_s, codigo}, {u"F_TOTAL"_s, total}}}, false);
    }
    m_totales.first();
    beNomBan->setFocus(Qt::OtherFocusReason);
}

void TfRepIngresos::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    setAyudaTeclado(beNomBan, u"[F3] Buscar banco, "_s + rsTeclasCerrarNavega.text());
    setAyudaTeclado(bAcepta, rsTeclaIntroAceptar.text());
    setAyudaTeclado(bCancela, rsTeclaIntroEscCancelar.text());
}

void TfRepIngresos::beNomBanExit()
{
    if (beNomBan->text() == strContenido())
        return;
    MemTable& bancos = fcdmConsultas->tbConsBancosAge;
    if (!bancos.isActive())
        bancos.open();
    ValidaCodigoEdits(bancos, {core::Variant(beNomBan->text().trimmed())}, u"V_NOM_BAN"_s, filtroBancos(), true, {edIdBan, beNomBan},
                      {u"I_ID"_s, u"V_NOM_BAN"_s});
}

void TfRepIngresos::beNomBanButtonClick()
{
    if (!SeleccionaRegistroEdits(FabricaFormularioLista(u"TfManConsBancosAge"_s), {u"I_ID"_s, u"V_NOM_BAN"_s}, {edIdBan, beNomBan}, NomMenu(),
                                 CaptionMenu(), u"V_NOM_BAN"_s, filtroBancos(), true))
        return;
    // Leaving the name now does not look it up again.
    setStrContenido(beNomBan->text());
}

void TfRepIngresos::bAceptaClick()
{
    MemTable& bancos = fcdmConsultas->tbConsBancosAge;
    if (!bancos.isActive())
        bancos.open();
    bool esNumero = false;
    const int id = edIdBan->text().toInt(&esNumero);
    const bool elegido = !beNomBan->text().trimmed().isEmpty() && esNumero
                         && bancos.find(u"I_ID;V_COD_AGE"_s, {id, SesionActiva.CodAgencia}).has_value();
    if (!elegido) {
        MuestraMensaje(rsgError, u"Debe elegir un banco para realizar correctamente el ingreso"_s, MB_ICONINFORMATION, MB_OK);
        return;
    }
    IdBancoIng = id;
    if (MuestraMensaje(rsgConfirmacion, u"Se va a proceder a liquidar y realizar el ingreso automático ¿Desea continuar?"_s, MB_ICONQUESTION,
                       MB_YESNO)
        != IDYES)
        return;
    if (m_destino)
        *m_destino = IdBancoIng;
    accept();
}
