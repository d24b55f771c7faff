#pragma once

class TfFormBase;

// The charge window's key help, on its controls by their names (the host's header and buttons,
// the pages' fields).
void AplicaAyudasTecladoCargos(TfFormBase& form);
