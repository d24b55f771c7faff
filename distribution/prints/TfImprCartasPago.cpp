/*
 * Builds the payment-letter window, which works in one of two exclusive modes: a filter by dates,
 * payment form, branches and kinds, or a direct search by cheque number. Consulta picks
 * consultaFiltro or consultaBusqueda by the mode button, and both return a fragment with the
 * report to run, or a message. bImprimirClick shows the message or reopens the shared
 * tbEnvAuxCartasPago with the fragment and prints. actualizaModo enables the group of the current
 * mode and, with FormCreate, holds a branch user to the session's own branch.
 */
#include "distribution/prints/TfImprCartasPago.h"

#include "data/FiltrosVisibilidad.h"
#include "data/FragmentosCartasPago.h"
#include "data/TfcdmConsultas.h"
#include "base/appGlobales.h"
#include "base/gorbFormatos.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "framework/forms/RangoFechas.h"
#include "framework/forms/VentanaImpresion.h"
#include "framework/forms/appReports.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// The kinds of amount in the order of their conditions, each with the branch column it is paid by.
struct TipoCartaPago {
    // A pointer to member, so one static table serves any window; it is read as this->*t.caja.
    QCheckBox* TfImprCartasPago::*caja;
    const char* tipo;
    const char* columna;
};
const TipoCartaPago kTiposCartaPago[] = {
    {&TfImprCartasPago::chbAnticipo, "A", "E.V_COD_AGE_ORI"},
    {&TfImprCartasPago::chbReembolso, "R", "E.V_COD_AGE_CARGO"},
    {&TfImprCartasPago::chbPorteDeb, "P", "E.V_COD_AGE_CARGO"},
    {&TfImprCartasPago::chbCobCliente, "C", "E.V_COD_AGE_CARGO"},
};

// Takes the text before the title, the reverse of the order FilterMessage is filled in. The focus
// is left out when no single control is at fault.
FilterMessage mensajeCartasPago(const QString& texto, const QString& titulo, QWidget* foco = nullptr)
{
    return {titulo, texto, foco};
}

} // namespace

TfImprCartasPago::TfImprCartasPago(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fImprCartasPago"_s);
    setWindowTitle(u"Impresión de cartas de pago"_s);
    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);

    auto* modos = new QHBoxLayout();
    rbtnFiltro = new QRadioButton(u"Filtrado"_s, contenido);
    rbtnFiltro->setObjectName(u"rbtnFiltro"_s);
    rbtnFiltro->setChecked(true);
    rbtnBusqueda = new QRadioButton(u"Búsqueda directa"_s, contenido);
    rbtnBusqueda->setObjectName(u"rbtnBusqueda"_s);
    modos->addWidget(rbtnFiltro);
    modos->addWidget(rbtnBusqueda);
    modos->addStretch(1);
    columna->addLayout(modos);

    gbFiltro = new QGroupBox(contenido);
    gbFiltro->setObjectName(u"gbFiltro"_s);
    auto* filtro = new QGridLayout(gbFiltro);
    const RangoFechas rango = CreaRangoFechas(gbFiltro, u" Rango de fechas de pago "_s, Qt::Vertical);
    QGroupBox* fechas = rango.grupo;
    cdeDesde = rango.desde;
    cdeHasta = rango.hasta;
    filtro->addWidget(fechas, 0, 0);

    rgFormaPago = new QGroupBox(u" Forma de pago "_s, gbFiltro);
    rgFormaPago->setObjectName(u"rgFormaPago"_s);
    auto* forma = new QHBoxLayout(rgFormaPago);
    rbTalon = new QRadioButton(u"Talón"_s, rgFormaPago);
    rbTalon->setObjectName(u"rbTalon"_s);
    rbTalon->setChecked(true);
    rbTransferencia = new QRadioButton(u"Transferencia"_s, rgFormaPago);
    rbTransferencia->setObjectName(u"rbTransferencia"_s);
    forma->addWidget(rbTalon);
    forma->addWidget(rbTransferencia);
    filtro->addWidget(rgFormaPago, 1, 0);

    AgeCar = CreaListaConTodos(gbFiltro, u" Agencia de cargo "_s, u"chlbAgeCar"_s, u"chbAgeCar"_s, u"Todas"_s);
    filtro->addWidget(AgeCar.grupo, 0, 1, 3, 1);

    auto* tipos = new QGroupBox(u" Tipo "_s, gbFiltro);
    tipos->setObjectName(u"gbTipo"_s);
    auto* tl = new QVBoxLayout(tipos);
    // The pointer is taken by reference so that the lambda fills the window's own member. The
    // calls below set the order on screen, which differs from the order of kTiposCartaPago.
    const auto caja = [&](QCheckBox*& c, const QString& nombre, const QString& texto) {
        c = new QCheckBox(texto, tipos);
        c->setObjectName(nombre);
        c->setChecked(true);
        tl->addWidget(c);
    };
    caja(chbAnticipo, u"chbAnticipo"_s, u"Anticipo"_s);
    caja(chbPorteDeb, u"chbPorteDeb"_s, u"P. Debido"_s);
    caja(chbReembolso, u"chbReembolso"_s, u"Reembolso"_s);
    caja(chbCobCliente, u"chbCobCliente"_s, u"Cob. Cliente"_s);
    filtro->addWidget(tipos, 2, 0);
    columna->addWidget(gbFiltro, 1);

    gbBusqueda = new QGroupBox(u" Búsqueda directa de talón "_s, contenido);
    gbBusqueda->setObjectName(u"gbBusqueda"_s);
    auto* bl = new QHBoxLayout(gbBusqueda);
    edNumero = new QLineEdit(gbBusqueda);
    edNumero->setObjectName(u"edNumero"_s);
    edNumero->setMaxLength(7);
    edControl = new QLineEdit(gbBusqueda);
    edControl->setObjectName(u"edControl"_s);
    edControl->setMaxLength(1);
    auto* numero = new QLabel(u"Nº talón"_s, gbBusqueda);
    numero->setBuddy(edNumero);
    bl->addWidget(numero);
    bl->addWidget(edNumero);
    bl->addWidget(new QLabel(u"-"_s, gbBusqueda));
    bl->addWidget(edControl);
    bl->addStretch(1);
    columna->addWidget(gbBusqueda);

    AnadeBotonesImprimirCerrar(contenido, *columna, bImprimir, bCerrar, [this] { bImprimirClick(); });
    setContenido(contenido);
    resize(620, 520);

    // Each pair in a group of its own: a button that takes the focus leaves the Tab stop of its
    // own pair only, and the arrows choose within it.
    for (auto [a, b] : {std::pair{rbtnFiltro, rbtnBusqueda}, std::pair{rbTalon, rbTransferencia}}) {
        auto* grupo = new QButtonGroup(this);
        grupo->addButton(a);
        grupo->addButton(b);
    }
    // One connection covers both modes: the pair is exclusive, so rbtnFiltro toggles whichever of
    // the two is chosen.
    connect(rbtnFiltro, &QRadioButton::toggled, this, [this] { actualizaModo(); });
    actualizaModo();
}

// --- create and show steps ---

bool TfImprCartasPago::usuarioAgencia() const
{
    // Users of this type work with SesionActiva.CodAgencia alone in filter mode: FormCreate ticks
    // that branch and actualizaModo keeps the list disabled.
    return SesionActiva.TipoUsuario == u"1";
}

void TfImprCartasPago::FormCreate()
{
    TfFormBase::FormCreate();
    CargaListaConTodos(fcdmConsultas->tbConsAgencias, AgeCar);
    if (usuarioAgencia()) {
        // "Todas" is cleared because consultaFiltro would otherwise ignore the ticks. If the
        // session's branch is not in the list nothing stays ticked, and consultaFiltro refuses the
        // print for lack of a branch.
        AgeCar.todos->setChecked(false);
        for (int i = 0; i < AgeCar.lista->itemCount(); ++i)
            AgeCar.lista->setItemChecked(i, AgeCar.lista->itemCode(i) == SesionActiva.CodAgencia);
    }
    actualizaModo();
}

void TfImprCartasPago::FormShow()
{
    TfFormBase::FormShow();
    RangoFechasHoy(*cdeDesde, *cdeHasta);
}

void TfImprCartasPago::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    AyudasImpresion(*this, {cdeDesde, cdeHasta}, {chbAnticipo, chbPorteDeb, chbReembolso, chbCobCliente, AgeCar.todos, AgeCar.lista},
                    bImprimir, bCerrar);
}

// Each mode enables its own group; a branch user never widens the branch list.
void TfImprCartasPago::actualizaModo()
{
    const bool filtro = rbtnFiltro->isChecked();
    gbFiltro->setEnabled(filtro);
    gbBusqueda->setEnabled(!filtro);
    // The user is tested at every change of mode; enabling by the mode alone would open the branch
    // list to a branch user on returning to the filter.
    const bool agencias = filtro && !usuarioAgencia();
    AgeCar.todos->setEnabled(agencias);
    AgeCar.lista->setEnabled(agencias);
}

// --- commands ---

ConsultaCartasPago TfImprCartasPago::Consulta() const
{
    return rbtnFiltro->isChecked() ? consultaFiltro() : consultaBusqueda();
}

ConsultaCartasPago TfImprCartasPago::consultaFiltro() const
{
    ConsultaCartasPago c;
    if (!cdeDesde->date() || !cdeHasta->date()) {
        c.mensaje = mensajeCartasPago(u"Debe indicar un rango de fechas"_s, rsgInformacion.text(), cdeDesde->date() ? cdeHasta : cdeDesde);
        return c;
    }
    const bool talon = rbTalon->isChecked();
    QueryFragment condiciones(QueryFragment::Start::And);
    condiciones.add(querytext::dateBetween(u"EA.D_FEC_PAGO"_s, cdeDesde->date()->date(), cdeHasta->date()->date()));
    // The payment form is told by the document number: a cheque has one, a transfer has a null or
    // blank one, which isnull treats alike.
    condiciones.add(talon ? u"isnull(EA.V_NUM_DOC, '') <> ''"_s : u"isnull(EA.V_NUM_DOC, '') = ''"_s);

    QStringList tipos;
    for (const TipoCartaPago& t : kTiposCartaPago)
        if ((this->*t.caja)->isChecked())
            tipos.append(QString::fromLatin1(t.tipo));
    if (tipos.isEmpty()) {
        c.mensaje = mensajeCartasPago(u"Debe indicar al menos un tipo"_s, rsgError.text());
        return c;
    }
    QString agrupadas;
    // With all four kinds ticked no condition on EA.V_TIPO is added; with only A and R ticked the
    // kind must be one of those two. agrupadas stays empty here.
    if (AgeCar.todos->isChecked()) {
        // Every branch: the kinds still narrow the letters.
        if (tipos.size() < int(std::size(kTiposCartaPago)))
            condiciones.add(querytext::equalsAny(u"EA.V_TIPO"_s, tipos));
    } else {
        const QStringList agencias = AgeCar.lista->checkedCodes();
        if (agencias.isEmpty()) {
            c.mensaje = mensajeCartasPago(u"Debe indicar al menos una agencia"_s, rsgError.text());
            return c;
        }
        QStringList terminos;
        // Each branch is paired with each ticked kind because the column to compare depends on the
        // kind. Branches 001 and 002 with A and R give four terms: A looks for each branch in
        // E.V_COD_AGE_ORI, R in E.V_COD_AGE_CARGO. Separate conditions for branch and kind would
        // lose that pairing.
        for (const QString& agencia : agencias)
            for (const TipoCartaPago& t : kTiposCartaPago)
                if ((this->*t.caja)->isChecked())
                    terminos.append(u'(' + querytext::equals(QString::fromLatin1(t.columna), agencia) + u" and "_s
                                    + querytext::equals(u"EA.V_TIPO"_s, QString::fromLatin1(t.tipo)) + u')');
        // The checks above leave at least one branch and one kind, so the list of alternatives is
        // not empty.
        condiciones.add(querytext::anyOf(terminos));
        // Kept out of condiciones because it goes only into the where part below and not into the
        // first one; hence its own leading "and".
        agrupadas = u" and "_s + querytext::equalsAny(u"V_COD_AGE_AGRUP"_s, agencias);
    }
    condiciones.setVisibility(FiltroVisibilidadEnvios(u"E"_s));
    const QString cc = condiciones.text();
    // The order of the four parts matters. cc is used twice, alone and again after DondePagados,
    // and only the second use is narrowed by agrupadas.
    c.addSql = cartaspago::Fragmento({cc, cartaspago::UnionPorAgrupacion(), cartaspago::DondePagados() + cc + agrupadas,
                                      u"isnull(EA.V_NUM_DOC, ''), "_s});
    c.informe = talon ? u"CartaPagoTalon"_s : u"CartaPagoTransf"_s;
    return c;
}

ConsultaCartasPago TfImprCartasPago::consultaBusqueda() const
{
    ConsultaCartasPago c;
    const QString numero = edNumero->text().trimmed();
    const QString control = edControl->text().trimmed();
    // Both boxes must hold numbers, and either failure sends the focus to the number.
    if (!EsNumeroDecimal(numero) || !EsNumeroDecimal(control)) {
        c.mensaje = mensajeCartasPago(u"El número de talón no es válido"_s, rsgInformacion.text(), edNumero);
        return c;
    }
    if (QString(control).replace(u',', u'.').toDouble() >= 7) {
        c.mensaje = mensajeCartasPago(u"El dígito de control del cheque no es válido"_s, rsgInformacion.text(), edControl);
        return c;
    }
    // The shipment's visibility under its alias: unqualified, its columns would be ambiguous.
    QueryFragment condiciones(QueryFragment::Start::And);
    // The two boxes are joined as one document number: 1234567 and 3 are looked up as 1234567-3.
    condiciones.add(querytext::equals(u"EA.V_NUM_DOC"_s, numero + u'-' + control));
    condiciones.setVisibility(FiltroVisibilidadEnvios(u"E"_s));
    const QString cc = condiciones.text();
    // The union and the grouping columns of the filter mode are left empty, as this search goes by
    // document number alone.
    c.addSql = cartaspago::Fragmento({cc, {}, cartaspago::DondePagados() + cc, {}});
    // The cheque letter is used whatever the payment form buttons say, since they belong to the
    // disabled filter group.
    c.informe = u"CartaPagoTalon"_s;
    return c;
}

void TfImprCartasPago::bImprimirClick()
{
    const ConsultaCartasPago consulta = Consulta();
    if (consulta.mensaje) {
        showFilterMessage(*consulta.mensaje);
        return;
    }
    dataset::MemTable& cartas = fcdmConsultas->tbEnvAuxCartasPago;
    // The table is shared and may still hold the letters of an earlier print; closing it makes
    // open fetch with the new AddSQL.
    cartas.close();
    cartas.setParam(u"AddSQL"_s, consulta.addSql);
    cartas.open();
    ImprimeInforme(consulta.informe, nullptr, 0, false, true, false, false);
    // Done after the report has run, so that the shared table is not left with a master link for
    // its next use.
    cartas.clearMasterLink();
}
