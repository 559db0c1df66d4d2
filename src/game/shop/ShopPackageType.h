#pragma once

/// The shop that a package belongs to. Tables and saves hold these numbers.
enum class E_SHOPPACKAGE_TYPE { ALL = 0, MAIN = 1, WORLD = 2 };
