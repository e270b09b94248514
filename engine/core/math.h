/*
 * Supplies vectors, quaternions and colours as plain values, with operators that work component by
 * component except where rotations are involved. Euler and AngleAxis build quaternions, the
 * product of two chains them, and the product with a vector turns it. Equality is exact, so values
 * that differ only by rounding compare as different.
 */
#pragma once
// Small value types shared by the whole engine: vectors, rotations and colours.
#include <cmath>

namespace torvu {

struct Vector2 {
  float x = 0, y = 0;
  friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vector2 a, Vector2 b) = default;
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
  friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend Vector3 operator*(float s, Vector3 a) { return a * s; }
  // `s` must not be 0: the division has no guard, and the result would hold infinities or NaN.
  friend Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
  Vector3& operator+=(Vector3 b) { return *this = *this + b; }
  Vector3& operator-=(Vector3 b) { return *this = *this - b; }
  friend bool operator==(Vector3 a, Vector3 b) = default;
  float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vector3 normalized() const {
    float m = magnitude();
    // Lengths up to 1e-6 give the zero vector instead of dividing by almost nothing. (3, 0, 4) has
    // length 5 and becomes (0.6, 0, 0.8).
    return m > 1e-6f ? *this / m : Vector3{};
  }
  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters: right() by up() gives forward(), and swapping them gives its negative.
  static Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  // `t` is not clamped: from x = 0 to x = 10, a `t` of 1.5 gives 15.
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
};

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  friend bool operator==(Quaternion a, Quaternion b) = default;

  // Rotation by Euler angles in degrees, applied z, then x, then y.
  static Quaternion Euler(Vector3 degrees) {
    constexpr float toRad = 3.14159265358979f / 180.0f;
    // Quaternions hold the sine and cosine of half the angle.
    float hx = degrees.x * toRad * 0.5f, hy = degrees.y * toRad * 0.5f, hz = degrees.z * toRad * 0.5f;
    Quaternion qx{std::sin(hx), 0, 0, std::cos(hx)};
    Quaternion qy{0, std::sin(hy), 0, std::cos(hy)};
    Quaternion qz{0, 0, std::sin(hz), std::cos(hz)};
    // The right-hand factor acts first, so this order of factors is what makes z come before x and
    // x before y.
    return qy * qx * qz;
  }
  static Quaternion AngleAxis(float degrees, Vector3 axis) {
    constexpr float toRad = 3.14159265358979f / 180.0f;
    // The axis may have any length. One too short to normalize becomes zero, and the result then
    // leaves vectors unturned.
    Vector3 n = axis.normalized();
    float h = degrees * toRad * 0.5f, s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
  }
  friend Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  // Expects a unit quaternion; other lengths distort the result. For 90 degrees about up(), u is
  // about (0, 0.707, 0) and w 0.707. With v = (0, 0, 1), t is (1.414, 0, 0), and the sum comes to
  // (1, 0, 0).
  friend Vector3 operator*(Quaternion q, Vector3 v) {
    Vector3 u{q.x, q.y, q.z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
  }
  Quaternion inverse() const {
    // Dividing by the squared length makes this a true inverse for quaternions that are not of
    // unit length too; an all-zero one gives the identity.
    float n = x * x + y * y + z * z + w * w;
    return n > 0 ? Quaternion{-x / n, -y / n, -z / n, w / n} : identity();
  }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(Color p, Color q) = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};

inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// Needs lo <= hi. A NaN fails both comparisons and comes back unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace torvu
