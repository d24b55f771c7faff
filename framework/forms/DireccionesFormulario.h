#pragma once

#include "platform/core/Variant.h"
#include "platform/widgets/GridColumn.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <array>
#include <functional>
#include <optional>
#include <utility>

class QKeyEvent;
class QLineEdit;
class QWidget;
class TfcdmConsultas;
class TfFormBase;
struct RejillaBusqueda;
struct TStructCliDirHab;

namespace dataset {
class MemTable;
}
namespace widgets {
class ButtonEdit;
}

// The three address blocks of an entry form as the user types them: the sender (origin), the
// recipient (destination) and the current extra destination. A postcode resolves to its town,
// province, distributing branch and two-way kilometres, or to its street; typing suggests towns,
// streets and usual addresses in the shared drop-downs; Enter searches the server's towns or the
// customer's usual addresses; F3 loads a usual address by code or reference and F4 keeps the
// block's address as a new one. The form owns it and gives it its edits, tables and rules
// through the Contexto.
class DireccionesFormulario : public QObject {
public:
    enum class Bloque { Origen, Destino, DestinoExtra };

    // The edits of one block, made by the form, and the row its fields are written to.
    struct Lado {
        QLineEdit* codPostal = nullptr;
        widgets::ButtonEdit* poblacion = nullptr; // button 0: the town list
        widgets::ButtonEdit* nombre = nullptr;    // 0: the usual addresses list; 1: keep as one
        QLineEdit* direccion = nullptr;
        QLineEdit* numero = nullptr;
        QLineEdit* codPoblacion = nullptr; // the code of the town taken
        // The serving branch's code; none: the row's V_COD_AGE is read instead.
        QLineEdit* agencia = nullptr;
        QLineEdit* nombreAgencia = nullptr;
        // Enabled: a foreign address, its country code the text. None: domestic (the origin).
        QLineEdit* pais = nullptr;
        // The row holding V_NOM, V_CP, V_POB, V_COD_PRO, V_COD_AGE, … each with the suffix
        // ("_ORI", "_DES", or none for a row of its own).
        dataset::MemTable* tabla = nullptr;
        QString sufijoCampo;
        // The branch found from the address, for a row that keeps it apart from its own branch (a
        // standing pickup's, whose V_COD_AGE field is the forced one): given it, the lookups hand it
        // the branch and show it in agencia, never writing the row's branch.
        std::function<void(const QString& agencia)> agenciaDerivada;
    };

    struct Contexto {
        // The window the edits and the drop-downs are on; its strContenido follows the fills.
        TfFormBase* ventana = nullptr;
        // By Bloque: origin, destination, extra destination; a block without edits is not entered.
        std::array<Lado, 3> lados;
        // The entry's own row: V_COD_CLI, V_COD_AGE_CARGO, V_OBS, V_PERS_CONTACTO.
        dataset::MemTable* principal = nullptr;
        // The customer and charge branch: usual addresses serve only the login branch's charges
        // (every entry without a charge branch).
        QLineEdit* cliente = nullptr;
        QLineEdit* agenciaCargo = nullptr;
        // The destination's two-way kilometres; none for a form that shows no distance.
        QLineEdit* kilometros = nullptr;
        // The remarks focused, the first visible and enabled, after a destination's usual address.
        QList<QWidget*> observaciones;

        // The entry is new (not a saved one being edited).
        std::function<bool()> insertando;
        // The destination is kept as it was made: no postcode or address lookup resolves it.
        std::function<bool()> destinoConservado;
        // A destination's town, country or kilometres changed: the customs payments rule.
        std::function<void()> pagosAduana;
        // A usual address was loaded into the sender (remitente) or a recipient: its notices.
        std::function<void(bool remitente)> avisosDirHab;
        // The notices of the party into a usual address proposed for keeping.
        std::function<void(bool remitente, bool destinoExtra, TStructCliDirHab& direccion)> propuestaAvisos;
        // A destination's serving branch changed: the documents rule, given the extra
        // destination's I_ID (0 for the destination's own).
        std::function<void(int destino)> reglaDocumentos;
        // The hint of the block's serving branch.
        std::function<void(Bloque bloque, const QString& agencia)> hintAgencia;
        // A town taken from the town list, with its street-list code (0 none); none: nothing more.
        std::function<void(Bloque bloque, int codigo)> poblacionElegida;
        // Whether the block's town has its own street list, which Enter on a street typed with no
        // drop-down showing needs; none: always.
        std::function<bool(Bloque bloque)> conCallejero;
        // Enter in the sender's postcode under Reglas::codPostalOrigenPorRuta ended: the route's
        // name follows the entry's route and the sender's town has no street list of its own;
        // none: nothing more.
        std::function<void()> codPostalOrigenResuelto;

        // Where the entry forms' blocks differ; the defaults are the shipment's.
        struct Reglas {
            // The sender is collected inside the login branch's network (a pickup): its lookups
            // follow the channelling as the recipients' do, and no country gates them. Otherwise
            // they follow the international permit and the recipient's country.
            bool origenEnRed = false;
            // kilometros shows the sender's distance (a pickup's channelling), not the recipient's.
            bool kilometrosOrigen = false;
            // A usual address's remarks go to its block's own (the entry's V_OBS for the sender)
            // and its contact only with the sender (a pickup); otherwise a recipient's remarks and
            // contact are the entry's.
            bool observacionesPorBloque = false;
            // The street edits suggest their town's streets from the start, and Enter, Esc and
            // leaving take, close and hide the suggestion; otherwise they suggest only after a
            // street was taken.
            bool callesAlEscribir = false;
            // Enter on a street typed shorter than the drop-down's minimum asks the server for the
            // town's streets of that pattern (one fills the block, none or several open the street
            // list), the sender's on the entry's route (V_COD_RUTA of its row) or, without one, on
            // the town's preferred route; the sender's street list keeps to that route too. Typed
            // longer with no drop-down showing, Enter shows the town's streets on the typed one.
            bool callesPorRuta = false;
            // The town and street drop-downs show the route (V_COD_RUTA) of each row.
            bool rutaEnDesplegables = false;
            // The town list copies the town's route into the entry's V_COD_RUTA.
            bool rutaDePoblacion = false;
            // F4 and the name's second button keep the other side's address as a usual address
            // (a delivery note's: the sender's name offers the recipient's, and the other way
            // round); otherwise the block's own.
            bool dirHabCruzada = false;
            // The sender's postcode goes with the entry's route (V_COD_RUTA of its row): typing and
            // a postcode typed short match the towns, then the streets, on the postcode and that
            // route or, without one, the preferred route, whose code the short one copies to the
            // entry; its branch follows in every mode, and Enter ends in the street edit.
            // Otherwise the sender's postcode is matched on the postcode alone.
            bool codPostalOrigenPorRuta = false;
            // A delivery note's completion switches, kept by its model; none: each block's own,
            // armed by Arma. CompletaOrigen opens the sender's drop-downs and the recipient's
            // name's; leaving a sender's town, street or postcode sets it, leaving the sender's name
            // gives it PermiteEnvInt and the recipient's AgenciaCanaliza. CompletaDestino opens the
            // recipient's town's; Esc in the recipient's town or postcode clears it and leaving them
            // gives it AgenciaCanaliza. CompletaCalleDestino opens the recipient's street's and is
            // never cleared. The recipient's postcode completes under none of them.
            struct Interruptores {
                bool* CompletaOrigen = nullptr;
                bool* CompletaDestino = nullptr;
                bool* CompletaCalleDestino = nullptr;
            };
            std::optional<Interruptores> interruptores;
        };
        Reglas reglas;
    };

    // consultas: the cached towns, streets, countries and branches and the server's towns;
    // direccionesHabituales: the customers' usual addresses (tbCliDirHab).
    DireccionesFormulario(TfcdmConsultas& consultas, dataset::MemTable& direccionesHabituales, Contexto contexto);
    // The assisted searches armed as the form is shown.
    void Arma();
    // The usual addresses' filter as the form is shown, put back as it closes: the blocks' searches
    // filter that table.
    void RecuerdaFiltroDirHab();
    void RestauraFiltroDirHab();
    // The shared drop-down grids outlive the form (ventana): they go back to the main window.
    void ConservaDesplegables(const QWidget& ventana, QWidget* principal);
    bool Armado(Bloque bloque) const;
    bool Sugerencias(Bloque bloque) const;
    // True while one of the shared drop-downs shows on the form.
    bool DesplegableVisible() const;
    // Esc while a drop-down shows goes to the address edit under it, before the form closes or
    // cancels; true when it was taken.
    bool TeclaPrevia(const QKeyEvent& key);

    // --- postcode edits ---
    // Enter, Esc, Up and Down; true when the key was consumed.
    bool bebdCPKeyDown(Bloque bloque, const QKeyEvent& key);
    void bebdCPPropertiesChange(Bloque bloque);
    void bebdCPExit(Bloque bloque);
    // The row of the postcode drop-down showing taken into the block: 1 a town, 2 a street, 0 none.
    int AsignaDesplegableCP(Bloque bloque);
    // The typed postcode looked up in the cached towns, then streets; the server's towns of a
    // postcode decide town, province and branch, or open the town list when they disagree.
    void ResuelveCodPostal(Bloque bloque);
    // The same for the sender's postcode typed short under Reglas::codPostalOrigenPorRuta.
    void ResuelveCodPostalOrigenRuta();

    // --- town and name edits (one keyboard handler per block) ---
    bool bebdPobKeyDown(Bloque bloque, QLineEdit* sender, const QKeyEvent& key);
    void bebdPobPropertiesChange(Bloque bloque);
    void bebdPobExit(Bloque bloque);
    void bebdPobPropertiesButtonClick(Bloque bloque);
    void bebdNomPropertiesChange(Bloque bloque);
    void bebdNomExit(Bloque bloque);
    // 0: the customer's usual addresses list; 1: keep the block's address as a usual address.
    void bebdNomPropertiesButtonClick(Bloque bloque, int boton);
    void bebdDirPropertiesChange(Bloque bloque);
    // F3 opens the street list; where the street edits suggest from the start, Enter takes the
    // street drop-down's row, Esc closes it, Up and Down move in it. True when the key was consumed.
    bool bebdDirKeyDown(Bloque bloque, const QKeyEvent& key);
    void bebdDirExit(Bloque bloque);

    // --- lookups ---
    // The town list searching the block's town (porPoblacion) or postcode text.
    void BuscaPoblacion(Bloque bloque, int tipoBusqueda, bool porPoblacion);
    void BuscaPoblacionOrigen(int tipo, bool porPoblacion) { BuscaPoblacion(Bloque::Origen, tipo, porPoblacion); }
    void BuscaPoblacionDestino(int tipo, bool porPoblacion) { BuscaPoblacion(Bloque::Destino, tipo, porPoblacion); }
    void BuscaPoblacionDestinoExtra(int tipo, bool porPoblacion) { BuscaPoblacion(Bloque::DestinoExtra, tipo, porPoblacion); }
    // The street list of the block's town; nothing without a town code.
    void BuscaCalle(Bloque bloque, int tipoBusqueda);
    void BuscaCalleOrigen(int tipo) { BuscaCalle(Bloque::Origen, tipo); }
    void BuscaCalleDestino(int tipo) { BuscaCalle(Bloque::Destino, tipo); }
    void BuscaCalleDestinoExtra(int tipo) { BuscaCalle(Bloque::DestinoExtra, tipo); }
    // The server's towns (tbConsPoblaCan) of the where clause, fetched only when the clause changed.
    void ConsultaPoblacionesCan(const QString& where);
    void FiltraPoblacionesCP(const QString& where);
    void FiltraPoblacionesNombre(const QString& where) { ConsultaPoblacionesCan(where); }
    void FiltraCallesPoblacion(const QString& where);

    // --- fills from the drop-downs ---
    void AsignaCalle(Bloque bloque);
    void AsignaPoblacion(Bloque bloque);
    void AsignaDirHab(Bloque bloque);
    // The usual addresses list of the customer; extra: into the current extra destination.
    void SeleccionaDirHabDestino(bool extra);
    void SeleccionaDirHabOrigen();
    // Places the drop-down of the edit's kind under it (a postcode edit's: towns or streets by
    // postcode, under the block's town edit), opening the cached towns and streets when needed.
    void MuestraDesplegableDireccion(QLineEdit* edit, bool porPoblacion);
    // The recipient's drop-downs under its name, town, address and postcode edits, then the
    // postcode's by street.
    void ArmaDesplegablesDestinatario();
    // The cached towns and streets open, with their postcode-ordered copies.
    void PreparaCallejero() { preparaCallejero(); }
    // A showing drop-down placed again under the focused edit (the form was resized).
    void Recoloca();
    void FiltraDirHabCliente();
    void FiltraDirHabReferencia(const QString& referencia);
    // The drop-down cell shows the typed text highlighted while its grid hangs under one of the
    // block's address edits; false lets the grid draw it.
    bool DibujaDesplegable(Bloque bloque, const widgets::GridColumn::CellPaint& celda) const;

    // --- usual addresses ---
    // F3: "Cargar dirección habitual" by code or reference into the block.
    void CargaDirHab(Bloque bloque);
    void GrabaDirHabRemitente();
    void GrabaDirHabDestinatario(bool extra);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    class Relleno;
    const Lado& lado(Bloque bloque) const;
    void conecta();
    // The block whose edit it is, and which of its edits.
    enum class Tipo { Ninguno, CodPostal, Poblacion, Nombre, Direccion };
    std::pair<Bloque, Tipo> deQuien(const QLineEdit* edit) const;
    dataset::MemTable& fila(Bloque bloque) const;
    QString campo(Bloque bloque, const QString& base) const;
    QString valor(Bloque bloque, const QString& base) const;
    // The serving branch's code as its edit shows it, or as the row holds it.
    QString agenciaMostrada(Bloque bloque) const;
    void escribe(Bloque bloque, const QString& base, const core::Variant& dato);
    bool paisHabilitado(Bloque bloque) const;
    bool insertando() const;
    // The sender's lookups are on: by the channelling or by the international permit.
    bool origenActivo() const;
    // The block's distance is the one kilometros shows.
    bool conKilometros(Bloque bloque) const;
    bool dirHabDisponibles() const;
    bool sinResolucionDestino() const;
    bool& armado(Bloque bloque);
    bool& sugerencias(Bloque bloque);
    // The switch that lets the edit's drop-down open as it is typed (true: none is consulted), the
    // one Esc in its drop-down clears (none: nothing), and the value leaving the edit gives it.
    bool completa(Bloque bloque, Tipo tipo);
    bool* interruptor(Bloque bloque, Tipo tipo);
    void alSalir(Bloque bloque, Tipo tipo);
    void reacciona(QLineEdit* edit);
    void preparaCallejero();
    bool visible(const RejillaBusqueda& busqueda) const;
    bool sugiere(QLineEdit* edit, RejillaBusqueda& busqueda, dataset::MemTable& tabla, const QString& campo, bool porPoblacion);
    void despliega(QLineEdit* edit, RejillaBusqueda& busqueda, bool porPoblacion);
    bool localizaCPRuta(dataset::MemTable& tabla, const QString& cp, bool parcial);
    bool tomaCalleCP(Bloque bloque, dataset::MemTable& calles, bool conAgencia);
    void retira(RejillaBusqueda& busqueda);
    void oculta(RejillaBusqueda& busqueda);
    void siguiente(QWidget* desde, bool adelante);

    void muestraNombreAgencia(Bloque bloque);
    void reglaDocumentos(Bloque bloque);
    void kilometros(double km);
    void cambiaAgencia(Bloque bloque, const QString& agencia);
    void pagosAduana(Bloque bloque);
    void aplicaResolucion(Bloque bloque, bool forzada, const QString& agenciaForzada, bool kms, bool pais);
    void buscaPoblacionDirecta(Bloque bloque, const QString& texto);
    void buscaCalleDirecta(Bloque bloque, const QString& texto);
    bool muestraCalles(Bloque bloque);
    void tomaPoblacion(Bloque bloque, const QString& texto, RejillaBusqueda& desplegable);
    void asignaPoblacion(Bloque bloque, RejillaBusqueda& desplegable);
    void buscaDirHabDirecta(Bloque bloque, const QString& texto);
    void tomaDirHab(Bloque bloque);
    void copiaDirHab(Bloque bloque, bool conAgencia, bool contactoEnvio);
    // The block's fields a usual address fills take their defaults: its code matched none.
    void vaciaDirHab(Bloque bloque);
    void filtraDirHab(const QString& filtro);
    void grabaDirHab(Bloque bloque);
    void enfocaObservaciones();

    TfcdmConsultas& m_consultas;
    dataset::MemTable& m_dirHab;
    Contexto m_ctx;
    bool m_busqAsistOrigen = false;
    bool m_busqAsistDestino = false;
    bool m_sugerenciasOrigen = false;
    bool m_sugerenciasDestino = false;
    // The change reaction of each address edit; empty while a fill writes the edit.
    QHash<const QLineEdit*, std::function<void()>> m_reacciones;
    QString m_filtroDirHab;
    bool m_filtradoDirHab = false;
};
