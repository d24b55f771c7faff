#pragma once

#include "distribution/assignment/PaginaFiltroAsigRep.h"

#include <QtCore/QDate>

#include <optional>

class CampoCodigo;
class QCheckBox;

namespace widgets {
class ButtonEdit;
class DateEdit;
class TextEdit;
} // namespace widgets

namespace distribucion {

// "Asignación": the label field "Envío" and the " Condiciones " of each read (the traceability
// readings at a reading point, the error window, the courier, the new delivery date). Each label
// read assigns the courier to its shipment on the server, with a sound, and edits the shipment's
// row of the assignable list in memory.
class PaginaAsignacionRep : public PaginaFiltroAsigRep {
    Q_OBJECT

public:
    explicit PaginaAsignacionRep(ContextoPagina<ModeloInfAsigRep> contexto, QWidget* padre = nullptr);

    void Lee(FiltroInfAsigRep& filtro) const override;
    QList<std::pair<QObject*, QString>> PropiedadesPerfil() const override;

    // The permission step: "Envío" enabled only with the write right; "Cambiar fecha de entrega"
    // and its date shown only when asked.
    void AplicaPermisos(bool escritura, bool cambioFecha);

    // Enter in "Envío": the label's shipment looked up and assigned, then its unread parcels
    // offered; "Envío" emptied and focused whatever happened.
    void AsignaEnvioLeido();
    // One assignment and its effects on the list; whether the server accepted it.
    bool AsignaRepartidor(const QString& ageCargo, const QString& ageOri, const QString& albaran, const QString& bulto, bool manual,
                          const QString& fecEntr, const QString& punto, const QString& codRep);
    // The parcels of the shipment not read at the reading point, offered in the remaining-parcels
    // window; a label of another shipment read there is assigned next.
    void LeeBultosRestantes(const QString& ageCargo, const QString& ageOri, const QString& albaran, const QString& cpDes,
                            const QString& punto, int bultos);
    // A row's shipment assigned as its first parcel (manual mode); the list's row values given.
    void AsignaFila(const QString& ageCargo, const QString& ageOri, const QString& albaran, const QString& cpDes, int bultos);

    // Step 1 of a read: a box whose value is missing is unticked.
    void CompruebaCondiciones();
    // The reading point when readings are on, the date text when the change is on; else empty.
    QString PuntoLectura() const;
    QString FechaNueva() const;

    widgets::TextEdit* meEnvio = nullptr;
    QCheckBox* chbLecturas = nullptr;
    widgets::ButtonEdit* beCodPuntoLect = nullptr;
    widgets::TextEdit* edDesPuntoLect = nullptr;
    QCheckBox* chbMostrarErrores = nullptr;
    widgets::ButtonEdit* beCodRep = nullptr;
    widgets::TextEdit* edNomRep = nullptr;
    QCheckBox* chbCambiarFecha = nullptr;
    widgets::DateEdit* deFecEntr = nullptr;

    // The reading points offered: the branch's active ones of no customer and of a type other than
    // "A" and "C"; the administrator-only ones to user types "2" and "3" alone.
    static QString FiltroPuntosLectura();

private:
    void muestraError(const QString& texto) const;
    void reglas();

    CampoCodigo* m_punto = nullptr;
    CampoCodigo* m_repartidor = nullptr;
};

} // namespace distribucion
