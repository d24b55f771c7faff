/*
 * Builds the filter tab of the readings report and copies its state into the report's filter. Two
 * choices drive the rest: the kind of date decides whether the times can be edited, and the type
 * decides whether the subtype can. The handlers connected in the constructor reapply these rules
 * after each change, PasoMostrar fills in missing dates, and Lee hands everything over. The Texto
 * methods give the same choices as display text.
 */
#include "distribution/reports/PaginaFiltroLecturas.h"

#include "platform/widgets/ComboBox.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/TimeEdit.h"

#include <QtCore/QDate>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

using namespace Qt::Literals::StringLiterals;

namespace distribucion {

namespace {

// Pairs an item's visible text with the value stored as its item data. Lee passes on the value, so
// a caption can change without affecting the filter.
struct OpcionLecturas {
    const char* texto;
    const char* valor;
};

constexpr OpcionLecturas kOperativasLecturas[] = {{"Todas", "TOD"}, {"Ninguna", ""},   {"LL1", "LL1"},
                                                  {"LL2", "LL2"},   {"SAL", "SAL"},    {"CRU", "CRU"}};
// "OT" is also compared literally in the type handler and in reglas; the three places must agree.
constexpr OpcionLecturas kTiposLecturas[] = {{"Todos", "T"}, {"Origen", "O"}, {"Destino", "D"}, {"Plataforma", "OT"}};
constexpr OpcionLecturas kSubtiposLecturas[] = {{"Todos", "T"},    {"Sobres", "S"},      {"Paquetes", "P"},
                                                {"Manuales", "M"}, {"Irregulares", "I"}};

template <std::size_t N>
widgets::ComboBox* comboLecturas(const QString& nombre, const OpcionLecturas (&opciones)[N], QWidget* padre)
{
    auto* combo = new widgets::ComboBox(padre);
    combo->setObjectName(nombre);
    combo->setListOnly(true);
    for (const OpcionLecturas& o : opciones)
        combo->addItem(QString::fromUtf8(o.texto), QString::fromUtf8(o.valor));
    combo->setCurrentIndex(0);
    return combo;
}

QString valorLecturas(const widgets::ComboBox& combo)
{
    return combo.currentData().toString();
}

} // namespace

PaginaFiltroLecturas::PaginaFiltroLecturas(QWidget* padre) : PaginaFormulario(u"tsFiltro"_s, u"&Filtro"_s, padre)
{
    auto* rejilla = new QGridLayout(this);
    cbFecha = new widgets::ComboBox(this);
    cbFecha->setObjectName(u"cbFecha"_s);
    cbFecha->setListOnly(true);
    // The order matters: porLectura recognises "Lectura" by its position, index 1.
    cbFecha->addItems({u"Tránsito"_s, u"Lectura"_s});
    cbFecha->setCurrentIndex(0);
    cdeDesde = new widgets::DateEdit(this);
    cdeDesde->setObjectName(u"cdeDesde"_s);
    teDe = new widgets::TimeEdit(this);
    teDe->setObjectName(u"teDe"_s);
    teDe->setTime(QTime(0, 0));
    cdeHasta = new widgets::DateEdit(this);
    cdeHasta->setObjectName(u"cdeHasta"_s);
    teA = new widgets::TimeEdit(this);
    teA->setObjectName(u"teA"_s);
    teA->setTime(QTime(23, 59));
    cbOperativa = comboLecturas(u"cbOperativa"_s, kOperativasLecturas, this);
    cbTipo = comboLecturas(u"cbTipo"_s, kTiposLecturas, this);
    cbSubtipo = comboLecturas(u"cbSubtipo"_s, kSubtiposLecturas, this);

    auto* tipos = new QGroupBox(u" Tipo de envío "_s, this);
    tipos->setObjectName(u"gbTipoEnvio"_s);
    auto* fila = new QHBoxLayout(tipos);
    // Creates a check box inside the group and appends it to the row, so the order of the calls
    // below is the order on screen.
    const auto marca = [tipos, fila](const QString& nombre, const QString& texto, bool marcada) {
        auto* caja = new QCheckBox(texto, tipos);
        caja->setObjectName(nombre);
        caja->setChecked(marcada);
        fila->addWidget(caja);
        return caja;
    };
    chbLocal = marca(u"chbLocal"_s, u"Local"_s, false);
    chbRegional = marca(u"chbRegional"_s, u"Regional"_s, true);
    chbNacional = marca(u"chbNacional"_s, u"Nacional"_s, true);

    rejilla->addWidget(new QLabel(u"Buscar por fecha de"_s, this), 0, 0);
    rejilla->addWidget(cbFecha, 0, 1);
    rejilla->addWidget(new QLabel(u"Desde"_s, this), 1, 0);
    rejilla->addWidget(cdeDesde, 1, 1);
    rejilla->addWidget(new QLabel(u"de"_s, this), 1, 2);
    rejilla->addWidget(teDe, 1, 3);
    rejilla->addWidget(new QLabel(u"Hasta"_s, this), 2, 0);
    rejilla->addWidget(cdeHasta, 2, 1);
    rejilla->addWidget(new QLabel(u"a"_s, this), 2, 2);
    rejilla->addWidget(teA, 2, 3);
    rejilla->addWidget(new QLabel(u"Operativa"_s, this), 0, 4);
    rejilla->addWidget(cbOperativa, 0, 5);
    rejilla->addWidget(new QLabel(u"Tipo"_s, this), 1, 4);
    rejilla->addWidget(cbTipo, 1, 5);
    rejilla->addWidget(new QLabel(u"Subtipo"_s, this), 2, 4);
    rejilla->addWidget(cbSubtipo, 2, 5);
    // Spans the three field rows, 0 to 2, to the right of the lists.
    rejilla->addWidget(tipos, 0, 6, 3, 1);
    rejilla->setColumnStretch(7, 1);
    rejilla->setRowStretch(3, 1);

    connect(cbFecha, &QComboBox::currentIndexChanged, this, [this] { reglas(); });
    connect(cbTipo, &QComboBox::currentIndexChanged, this, [this] {
        if (valorLecturas(*cbTipo) != u"OT")
            cbSubtipo->setCurrentIndex(0);
        reglas();
    });
    reglas();
}

bool PaginaFiltroLecturas::porLectura() const
{
    return cbFecha->currentIndex() == 1;
}

// Derives the enabled states from the current choices alone, so it can be called at any moment and
// repeatedly.
void PaginaFiltroLecturas::reglas()
{
    teDe->setEnabled(porLectura());
    teA->setEnabled(porLectura());
    cbSubtipo->setEnabled(valorLecturas(*cbTipo) == u"OT");
}

void PaginaFiltroLecturas::PasoMostrar()
{
    const core::DateTime hoy = core::DateTime::fromDate(QDate::currentDate());
    // Dates already present are kept, so showing the page again doesn't undo the user's range.
    for (widgets::DateEdit* fecha : {cdeDesde, cdeHasta})
        if (!fecha->date())
            fecha->setDate(hoy);
}

void PaginaFiltroLecturas::Lee(FiltroInfLecturasPorAgencia& filtro) const
{
    // Both edits accept their text before their dates are read below; keep this order.
    cdeDesde->acceptText();
    cdeHasta->acceptText();
    // Drops the time part, and turns an empty edit into nullopt instead of some default day.
    const auto dia = [](const widgets::DateEdit& e) { return e.date() ? std::optional<QDate>(e.date()->date()) : std::nullopt; };
    filtro.porLectura = porLectura();
    filtro.desde = dia(*cdeDesde);
    filtro.hasta = dia(*cdeHasta);
    // The times are copied even while disabled; porLectura, set above, tells whether they were
    // editable.
    filtro.de = teDe->time();
    filtro.a = teA->time();
    filtro.operativa = valorLecturas(*cbOperativa);
    filtro.tipo = valorLecturas(*cbTipo);
    filtro.subtipo = valorLecturas(*cbSubtipo);
    filtro.local = chbLocal->isChecked();
    filtro.regional = chbRegional->isChecked();
    filtro.nacional = chbNacional->isChecked();
    // These point to the page's own edits, not to copies, so they are valid only while the page
    // exists.
    filtro.focoDesde = cdeDesde;
    filtro.focoHasta = cdeHasta;
}

QString PaginaFiltroLecturas::TextoFecha() const
{
    return porLectura() ? u"Fecha lectura"_s : u"Fecha tránsito"_s;
}

QString PaginaFiltroLecturas::TextoDesde() const
{
    // Gives the text as it stands in the edit, not a date formatted again.
    return cdeDesde->lineEdit()->text();
}

QString PaginaFiltroLecturas::TextoHasta() const
{
    return cdeHasta->lineEdit()->text();
}

QString PaginaFiltroLecturas::TextoDe() const
{
    // Empty for "Tránsito", although Lee still copies the time into the filter.
    return porLectura() ? teDe->text() : QString();
}

QString PaginaFiltroLecturas::TextoA() const
{
    return porLectura() ? teA->text() : QString();
}

} // namespace distribucion
