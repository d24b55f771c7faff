/*
 * Builds the page of one side of the report (origin, destination or other branches) and keeps its
 * two lists in step: the points listed are those of the branches ticked. Ticking branches goes
 * through anadePuntos and unticking one through quitaPuntos, with m_agenciaDe recording which
 * branch each listed point belongs to. The reading choice, applied by aplicaLectura, can tick and
 * lock the lists. Carga fills the branches first, Restaura brings back a stored state, and Lee
 * copies the page into its side of the filter. List and map have to change together, or points
 * would be skipped or listed twice.
 */
#include "reports/traceability/readings/PaginaLadoTraz.h"

#include "base/DirectorioUsuario.h"
#include "base/appListasChequeo.h"
#include "data/TfcdmConsultas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/RadioGroup.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using trazabilidad::Lado;

namespace {

// The component names of a side.
struct NombresLado {
    const char* pagina;
    const char* caption;
    const char* sufijoAge; // gbAge…, chlbAge…, edFilAvAge…
    const char* cajaAge;
    const char* listaAge;
    const char* sufijoPun; // gbPunLect…, chbPunLect…, chlbPunLect…
    const char* filtroPun;
    const char* lectura;
    const char* tituloLectura;
    const char* bultos; // empty for the other branches
    // The labels and help icons of the branches' and the points' advanced filters.
    const char* etiquetaAge;
    const char* iconoAge;
    const char* etiquetaPun;
    const char* iconoPun;
};

// The names are written out in full because they do not follow one pattern: the points label is
// lbFilPunLecOri for the origin but lbFilAvPunLecDes for the destination.
const NombresLado& nombres(Lado lado)
{
    static const NombresLado origen{"tsAgeOri", "&Origen", "Ori", "chbAgeOri", "chlbAgeOri", "Ori", "edFilAvPunLecOri",
                                    "rgLecturaOrigen", " Lectura ", "rgBultosOrigen",
                                    "lbFilAvAgeOri", "imFilAvAgeOri", "lbFilPunLecOri", "imInfPunLecOri"};
    static const NombresLado destino{"tsAgeDes", "Desti&no", "Des", "chbAgeDes", "chlbAgeDes", "Des", "edFilAvPunLecDes",
                                     "rgLecturaDestino", " Lectura ", "rgBultosDes",
                                     "lbFilAvAgeDes", "imFilAvAgeDes", "lbFilAvPunLecDes", "imFilAvPunLecDes"};
    static const NombresLado otras{"tsOtrasAge", "Otras &agencias", "Otras", "chbOtras", "chlbOtras", "Otras", "edFilAvPunLecOtras",
                                   "rgLecturaOtras", " Con lectura en otras a.", "",
                                   "lbFilAvAgeOtras", "imFilAgeOtras", "lbFilAvPunLecOtras", "imFilAvPunLecOtras"};
    return lado == Lado::Origen ? origen : lado == Lado::Destino ? destino : otras;
}

QString s(const char* texto)
{
    return QString::fromUtf8(texto);
}

// "Filtro avanzado", its edit of a pattern of at most 6 characters and the help icon of the
// pattern's wildcards (help 124).
QLineEdit* filtroAvanzado(QWidget* padre, QBoxLayout& columna, const QString& nombre, const char* etiqueta, const char* icono,
                          QList<QWidget*>& acompanan)
{
    auto* fila = new QHBoxLayout;
    auto* lb = new QLabel(u"Filtro avanzado"_s, padre);
    lb->setObjectName(s(etiqueta));
    fila->addWidget(lb);
    auto* edit = new QLineEdit(padre);
    edit->setObjectName(nombre);
    edit->setMaxLength(6);
    fila->addWidget(edit, 1);
    auto* im = new QLabel(padre);
    im->setObjectName(s(icono));
    im->setProperty("Tag", 124);
    fila->addWidget(im);
    columna.addLayout(fila);
    // The label and the icon are handed back so that aplicaLectura can enable and disable them
    // along with the edit.
    acompanan = {lb, im};
    return edit;
}

} // namespace

// The controls get their first values before the signals are connected, so none of the handlers
// below runs while the page is being built.
PaginaLadoTraz::PaginaLadoTraz(trazabilidad::Lado lado, ContextoPagina<ModeloInfTrazabilidad> contexto, QWidget* padre)
    : PaginaFormulario(s(nombres(lado).pagina), s(nombres(lado).caption), padre), m_lado(lado), m_contexto(contexto)
{
    const NombresLado& n = nombres(lado);
    auto* fila = new QHBoxLayout(this);
    const DisposicionListaConTodos fija{false, false, true};

    auto* gbAge = new QGroupBox(u" Agencias "_s, this);
    gbAge->setObjectName(u"gbAge"_s + s(n.sufijoAge));
    auto* colAge = new QVBoxLayout(gbAge);
    agencias = ListaConTodos::Nueva(gbAge, *colAge, s(n.listaAge), s(n.cajaAge), u"Todas"_s, fija);
    edFilAvAge = filtroAvanzado(gbAge, *colAge, u"edFilAvAge"_s + s(n.sufijoAge), n.etiquetaAge, n.iconoAge, m_conFiltroAge);
    fila->addWidget(gbAge, 1);

    auto* gbPun = new QGroupBox(u" Elija los puntos de lectura a consultar "_s, this);
    gbPun->setObjectName(u"gbPunLect"_s + s(n.sufijoPun));
    auto* colPun = new QVBoxLayout(gbPun);
    puntos = ListaConTodos::Nueva(gbPun, *colPun, u"chlbPunLect"_s + s(n.sufijoPun), u"chbPunLect"_s + s(n.sufijoPun), u"Todos"_s, fija);
    edFilAvPun = filtroAvanzado(gbPun, *colPun, s(n.filtroPun), n.etiquetaPun, n.iconoPun, m_conFiltroPun);
    fila->addWidget(gbPun, 1);

    auto* colRadios = new QVBoxLayout;
    rgLectura = new widgets::RadioGroup(s(n.tituloLectura), this);
    rgLectura->setObjectName(s(n.lectura));
    // The index is cast to Lectura, so the items keep the order of the enum; the same holds for
    // Bultos below.
    for (const QString& item : {u"Sí"_s, u"No"_s, u"Todos"_s})
        rgLectura->addItem(item);
    rgLectura->setItemIndex(int(trazabilidad::Lectura::Todos));
    colRadios->addWidget(rgLectura);
    // Without a name there is no group and rgBultos stays null, so the methods below test it
    // before use.
    if (*n.bultos) {
        rgBultos = new widgets::RadioGroup(u" Bultos "_s, this);
        rgBultos->setObjectName(s(n.bultos));
        for (const QString& item : {u"Parciales"_s, u"Todos"_s})
            rgBultos->addItem(item);
        rgBultos->setItemIndex(int(trazabilidad::Bultos::Todos));
        rgBultos->setEnabled(false);
        colRadios->addWidget(rgBultos);
    }
    colRadios->addStretch(1);
    fila->addLayout(colRadios);

    connect(agencias.lista, &widgets::CheckList::itemCheckChanged, this, [this](int indice, bool marcado) {
        // Every branch at once is answered once, below.
        if (agencias.lista->checkingAll())
            return;
        const QString agencia = agencias.lista->itemCode(indice);
        if (marcado) {
            // The points come before the box is ticked, and anadePuntos skips those already
            // listed.
            anadePuntos({agencia});
            if (!agencias.todos->isChecked() && agencias.lista->allChecked())
                agencias.todos->setChecked(true);
        } else
            quitaPuntos(agencia);
    });
    connect(agencias.lista, &widgets::CheckList::allCheckChanged, this, [this](bool marcadas) {
        if (marcadas) {
            // As ticking them one by one: the points of each branch not yet listed, branch after branch.
            anadePuntos(agencias.lista->codes(), true);
            if (!agencias.todos->isChecked())
                agencias.todos->setChecked(true);
            return;
        }
        // The map goes with the list: a code left in it would count as listed and never be added
        // again.
        puntos.lista->clearItems();
        m_agenciaDe.clear();
    });
    // "Todas" unticked by its own click (every branch unticked) empties the points and unticks theirs.
    connect(agencias.todos, &QCheckBox::toggled, this, [this](bool marcada) {
        if (!marcada && agencias.lista->checkedCodes().isEmpty())
            puntos.todos->setChecked(false);
    });
    connect(puntos.lista, &widgets::CheckList::itemCheckChanged, this, [this](int, bool marcado) {
        if (marcado && !puntos.todos->isChecked() && puntos.lista->allChecked())
            puntos.todos->setChecked(true);
    });
    connect(rgLectura, &widgets::RadioGroup::itemIndexChanged, this, [this] { aplicaLectura(); });
}

// With another page given, its branches are copied instead of being read from the table again. The
// points are not copied, but worked out from the branches ticked here.
void PaginaLadoTraz::Carga(const PaginaLadoTraz* otra)
{
    if (otra)
        agencias.CopiaDe(otra->agencias);
    else
        agencias.Carga(fcdmConsultas->tbConsAgencias, u"V_NOM"_s);
    // Items added ticked give no signal: the points of every branch ticked.
    const QStringList marcadas = agencias.Seleccion().todos ? agencias.Codigos() : agencias.lista->checkedCodes();
    anadePuntos(marcadas);
}

// Adds the active points of the given branches that are not listed yet, leaving out the reserved
// ones unless the login is an administrator. One pass over the shared points table serves all the
// branches, and it moves that table's current row.
void PaginaLadoTraz::anadePuntos(const QStringList& codigos, bool porAgencia)
{
    if (codigos.isEmpty())
        return;
    dataset::MemTable& tabla = fcdmConsultas->tbConsPuntoLect;
    if (!tabla.isActive())
        tabla.open();
    struct Punto {
        QString codigo, agencia, descripcion;
    };
    QList<Punto> nuevos;
    const QSet<QString> de(codigos.cbegin(), codigos.cend());
    const bool administrador = m_contexto.modelo.Administrador();
    for (tabla.first(); !tabla.eof(); tabla.next()) {
        const QString agencia = tabla.value(u"V_COD_AGE"_s).toString();
        if (!de.contains(agencia) || !tabla.value(u"B_ACTIVO"_s).toBool())
            continue;
        if (!administrador && tabla.value(u"B_SOLO_ADMIN"_s).toBool())
            continue;
        const QString codigo = tabla.value(u"V_COD"_s).toString();
        if (!m_agenciaDe.contains(codigo))
            nuevos.append({codigo, agencia, tabla.value(u"V_DES"_s).toString()});
    }
    if (porAgencia) {
        // As checking the branches one by one lists them: branch after branch, each's by code.
        QHash<QString, int> orden;
        // The position of a branch in codigos is its rank, and the first one counts if a code is
        // repeated.
        for (int i = 0; i < codigos.size(); ++i)
            if (!orden.contains(codigos[i]))
                orden.insert(codigos[i], i);
        // With branches B and A, in that order, and points 001 of A, 002 and 003 of B, the list
        // gets 002, 003, 001; by code alone it would be 001, 002, 003. Only the new points are
        // sorted, and they go after those already listed.
        std::sort(nuevos.begin(), nuevos.end(), [&orden](const Punto& a, const Punto& b) {
            const int oa = orden.value(a.agencia), ob = orden.value(b.agencia);
            return oa != ob ? oa < ob : a.codigo < b.codigo;
        });
    } else
        std::sort(nuevos.begin(), nuevos.end(), [](const Punto& a, const Punto& b) { return a.codigo < b.codigo; });
    const bool marcado = puntos.todos->isChecked();
    for (const Punto& p : nuevos) {
        // The code is padded to 6 characters, and a longer one is kept whole.
        puntos.lista->addItem(p.codigo, p.codigo.leftJustified(6) + u" - ["_s + p.agencia + u"] - "_s + p.descripcion, marcado);
        m_agenciaDe.insert(p.codigo, p.agencia);
    }
}

// Takes a branch's points out by rebuilding the list from the others, which keep their order, text
// and ticks.
void PaginaLadoTraz::quitaPuntos(const QString& agencia)
{
    struct Item {
        QString codigo, texto;
        bool marcado;
    };
    QList<Item> quedan;
    for (int i = 0; i < puntos.lista->itemCount(); ++i) {
        const QString codigo = puntos.lista->itemCode(i);
        if (m_agenciaDe.value(codigo) == agencia) {
            m_agenciaDe.remove(codigo);
            continue;
        }
        quedan.append({codigo, puntos.lista->itemText(i), puntos.lista->isItemChecked(i)});
    }
    // No point belonged to the branch, so the list is left as it is.
    if (quedan.size() == puntos.lista->itemCount())
        return;
    puntos.lista->clearItems();
    for (const Item& item : std::as_const(quedan))
        puntos.lista->addItem(item.codigo, item.texto, item.marcado);
}

// Brings the page into line with the reading chosen. With "No" the query ignores the points, so
// they are all ticked and locked; going back to another choice unlocks them but does not bring
// back the earlier ticks.
void PaginaLadoTraz::aplicaLectura()
{
    const auto lectura = trazabilidad::Lectura(rgLectura->itemIndex());
    const bool no = lectura == trazabilidad::Lectura::No;
    if (no) {
        puntos.todos->setChecked(true);
        puntos.lista->checkAll(true);
    }
    puntos.asignaHabilitada(!no);
    edFilAvPun->setEnabled(!no);
    for (QWidget* w : std::as_const(m_conFiltroPun))
        w->setEnabled(!no);
    if (rgBultos)
        rgBultos->setEnabled(lectura == trazabilidad::Lectura::Si);
    // The branches are locked only on this side. For the origin and the destination they filter a
    // column of the shipment itself, which still makes sense with "No"; here they filter the
    // joined reading's branch, which is null with "No", so a choice of branches would leave no
    // rows.
    if (m_lado == Lado::Otras) {
        if (no) {
            agencias.todos->setChecked(true);
            agencias.lista->checkAll(true);
        }
        agencias.asignaHabilitada(!no);
        edFilAvAge->setEnabled(!no);
        for (QWidget* w : std::as_const(m_conFiltroAge))
            w->setEnabled(!no);
    }
}

void PaginaLadoTraz::Reinicia()
{
    {
        // Every branch unchecked at once, the points list emptied once rather than branch by branch.
        const QSignalBlocker bloqueo(agencias.lista);
        // setChecked gives no signal when the state does not change. If the box was already
        // unticked with two branches ticked, unticking it again would do nothing, so it is ticked
        // first.
        agencias.todos->setChecked(true);
        agencias.todos->setChecked(false);
    }
    // The branch list was silent above, so its handler did not empty the points; that is done
    // here.
    puntos.lista->clearItems();
    m_agenciaDe.clear();
    puntos.todos->setChecked(false);
}

// Brings back the ticks stored under the suffix. The boxes and the reading choice must have their
// stored values already, as they decide what is done here. Branches go before points, because a
// point can be ticked only once its branch has listed it.
void PaginaLadoTraz::Restaura(const QString& sufijo)
{
    const QString carpeta = DirectorioUsuario(u"ini"_s);
    if (!agencias.todos->isChecked()) {
        {
            // The stored branches checked at once; their points listed in one pass below, in the order
            // checking them one by one gives.
            const QSignalBlocker bloqueo(agencias.lista);
            GuardaListaChequeo(*agencias.lista, sufijo, carpeta);
        }
        anadePuntos(agencias.lista->checkedCodes(), true);
        // The handler that ticks the box was blocked, so the check is made here; the points do the
        // same below.
        if (agencias.lista->allChecked())
            agencias.todos->setChecked(true);
    }
    if (!puntos.todos->isChecked()) {
        {
            const QSignalBlocker bloqueo(puntos.lista);
            GuardaListaChequeo(*puntos.lista, sufijo, carpeta);
        }
        if (puntos.lista->allChecked())
            puntos.todos->setChecked(true);
    }
    // Comes last so that a stored "No" ticks and locks the lists over whatever was restored.
    aplicaLectura();
}

void PaginaLadoTraz::Lee(trazabilidad::LadoTraz& lado) const
{
    const SeleccionConTodos age = agencias.Seleccion();
    const SeleccionConTodos pun = puntos.Seleccion();
    lado.agencias = {age.todos, age.codigos};
    lado.puntos = {pun.todos, pun.codigos};
    lado.avanzadoAgencias = edFilAvAge->text();
    lado.avanzadoPuntos = edFilAvPun->text();
    lado.lectura = trazabilidad::Lectura(rgLectura->itemIndex());
    // False for the side without the group, and also while the group is disabled, so UnionLado
    // then adds no parcel condition.
    lado.bultosHabilitado = rgBultos && rgBultos->isEnabled();
    lado.bultos = rgBultos ? trazabilidad::Bultos(rgBultos->itemIndex()) : trazabilidad::Bultos::Todos;
}

// The controls to remember, with the property to keep of each. The ticks inside the lists are not
// among them: Restaura reads those separately.
QList<std::pair<QObject*, QStringList>> PaginaLadoTraz::Preferencias() const
{
    QList<std::pair<QObject*, QStringList>> out = {
        {agencias.todos, {u"checked"_s}},
        {edFilAvAge, {u"text"_s}},
        {puntos.todos, {u"checked"_s}},
        {edFilAvPun, {u"text"_s}},
        {rgLectura, {u"ItemIndex"_s}},
    };
    if (rgBultos)
        out.append({rgBultos, {u"ItemIndex"_s}});
    return out;
}
