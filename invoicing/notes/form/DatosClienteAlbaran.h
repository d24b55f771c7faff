#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

class AvisosRegistro;
class QLineEdit;

namespace dataset {
class MemTable;
}

namespace facturacion {

class AlbaranMostrado;

// The delivery note's data from its customer and department: the customer's article, courier and
// route, the side's name and address, the provinces, the notices, and the swap of the two sides.
// Each writes the note being edited or inserted (and its notices row) and the name boxes it is
// given.
class DatosClienteAlbaran {
public:
    struct Contexto {
        AlbaranMostrado& albaran;
        // The query module's customers with their notice settings, departments and branches.
        dataset::MemTable& clientesAvisos;
        dataset::MemTable& departamentos;
        dataset::MemTable& agencias;
        AvisosRegistro& avisos;
        // The article-dependent controls (time window, time band).
        std::function<void()> refrescaArticulo;
        // The name boxes beside the code boxes; none where the form shows none.
        QPointer<QLineEdit> nombreArticulo;
        QPointer<QLineEdit> nombreCliente;
        QPointer<QLineEdit> nombreRepartidor;
        QPointer<QLineEdit> nombreRuta;
    };

    explicit DatosClienteAlbaran(Contexto contexto);

    // The name, telephone, postcode, town and street of a side.
    static QStringList CamposLado(bool destino);
    // The side the customer occupies by the transit: the sender (false) for "P", the recipient
    // (true) for "R", none for "I" and "U".
    static std::optional<bool> LadoCliente(const QString& transito);

    // The customer (or the department) chosen or cleared: on its side, after the overwrite
    // question, its address and its notices; that side's province whatever the answer.
    void CargaLadoCliente(bool limpia);
    void CargaLadoDepartamento(bool limpia);

    // CargaDatosCliente, with the invoicing module's customers on the customer's row: its article,
    // the customer, its courier (conRepartidor) and its route when it has one.
    void CargaDatosCliente(bool conRepartidor);
    // True without a question when the side is empty; else the answer to it (false without one).
    bool ConfirmaSobrescribirDireccion(const QString& pregunta, bool destino) const;
    // The side's five fields from the customer's row (of the invoicing module's customers) or the
    // department's (the note's V_COD_CLI_DEP among the departments, opened when closed), or empty.
    void CargaDireccionCliente(bool destino, bool limpia);
    void CargaDireccionDepartamento(bool destino, bool limpia);
    // The notices of the note's customer or department, the lookup fetched again for the session's
    // branch and narrowed to its row; its filter comes back afterwards. The customer's lists go to
    // the side it occupies.
    void CargaAvisosCliente(dataset::MemTable& tabla, bool limpia);
    // The side's province: the department's, else the customer's, else the origin branch's.
    void AsignaProvincia(bool destino);
    // The ten address fields of the sender and the recipient change places; the notices stay.
    void IntercambiaDirecciones();

private:
    dataset::MemTable& albaranes() const;

    Contexto m_c;
};

} // namespace facturacion
