#include "pickups/reports/PaginaFiltroRecogidas.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace recogidas {

OpcionesRecogidas::OpcionesRecogidas(QWidget* padre, const QString& nombre, const QString& titulo, const QStringList& items)
    : QGroupBox(titulo, padre), m_botones(new QButtonGroup(this))
{
    setObjectName(nombre);
    auto* layout = new QHBoxLayout(this);
    // The position in items becomes both the button's id, which ItemIndex returns, and the end of
    // its object name.
    for (int i = 0; i < items.size(); ++i) {
        auto* boton = new QRadioButton(items[i], this);
        boton->setObjectName(nombre + QString::number(i));
        m_botones->addButton(boton, i);
        layout->addWidget(boton);
    }
    // The last option is the default, id 2 of three. The list must hold at least one item, because
    // the button found is dereferenced; the signal is connected afterwards, so this default emits
    // nothing.
    m_botones->button(int(items.size()) - 1)->setChecked(true);
    // A change toggles two buttons, one off and one on; reacting only to the latter emits cambiado
    // once.
    connect(m_botones, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            Q_EMIT cambiado();
    });
}

int OpcionesRecogidas::ItemIndex() const
{
    return m_botones->checkedId();
}

void OpcionesRecogidas::setItemIndex(int indice)
{
    // An index without a button leaves the current choice as it is.
    if (QAbstractButton* boton = m_botones->button(indice))
        boton->setChecked(true);
}

ThreeWay OpcionesRecogidas::Opcion() const
{
    const QAbstractButton* boton = m_botones->checkedButton();
    return boton ? threeWayOf(boton->text()) : ThreeWay::All;
}

PaginaFiltroRecogidas::PaginaFiltroRecogidas(const QString& nombre, const QString& caption, ContextoPagina<ModeloInfRecogidas> contexto,
                                             QWidget* padre)
    : PaginaFormulario(nombre, caption, padre), m_contexto(contexto)
{
}

void PaginaFiltroRecogidas::asignaHabilitadaEnPaginas(bool habilitada)
{
    QTabWidget* paginas = Paginas();
    if (!paginas)
        return;
    const int indice = paginas->indexOf(this);
    // A page about to be disabled must not stay in front, so the first tab is brought forward
    // beforehand.
    if (!habilitada && paginas->currentIndex() == indice)
        paginas->setCurrentIndex(0);
    paginas->setTabEnabled(indice, habilitada);
}

RangoRecogidas PaginaFiltroRecogidas::Rango::Valor() const
{
    return {todos->isChecked(), desde->text(), hasta->text(), lista->text()};
}

PaginaFiltroRecogidas::Rango PaginaFiltroRecogidas::NuevoRango(QWidget* padre, QBoxLayout& layout, const QString& titulo,
                                                               const QString& caja, const QString& sufijo, int ancho)
{
    auto* grupo = new QGroupBox(titulo, padre);
    grupo->setObjectName(u"gb"_s + sufijo);
    auto* rejilla = new QGridLayout(grupo);
    Rango r;
    r.todos = new QCheckBox(u"Todos"_s, grupo);
    r.todos->setObjectName(caja);
    r.todos->setChecked(true);
    rejilla->addWidget(r.todos, 0, 0, 1, 3);
    int columna = 0;
    // One pass creates and names the three editors: suffix "Cli" gives edCliDesde, edCliHasta and
    // edCliLista.
    for (auto [edit, nombre] : {std::pair{&r.desde, u"Desde"_s}, {&r.hasta, u"Hasta"_s}, {&r.lista, u"Lista"_s}}) {
        *edit = new QLineEdit(grupo);
        (*edit)->setObjectName(u"ed"_s + sufijo + nombre);
        // The list has no length limit from ancho, which is meant for a single code.
        if (nombre != u"Lista")
            (*edit)->setMaxLength(ancho);
        auto* etiqueta = new QLabel(nombre, grupo);
        etiqueta->setBuddy(*edit);
        rejilla->addWidget(etiqueta, 1, columna);
        rejilla->addWidget(*edit, 2, columna);
        ++columna;
    }
    rejilla->setColumnStretch(2, 1);
    layout.addWidget(grupo);
    // Captures r by value because the local ends with this function while the connection lives on;
    // the editors must therefore exist before this point.
    const auto regla = [r] {
        for (QLineEdit* e : {r.desde, r.hasta, r.lista})
            e->setEnabled(!r.todos->isChecked());
    };
    connect(r.todos, &QCheckBox::toggled, this, regla);
    regla();
    return r;
}

} // namespace recogidas
