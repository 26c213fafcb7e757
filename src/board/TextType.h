#pragma once
// Small shows the id; Large shows the id's multiplied value.
enum class TextType { Small = 0, Large = 1 };
