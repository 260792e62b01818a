// Matrix helpers for transforms.
#include "platform/core/math.h"

namespace platform {

namespace {

// A new Mat4 is the identity, so only the four entries that differ are written. At 90 degrees +y
// turns to +z.
Mat4 rotationX(float deg) {
    Mat4 r;
    float c = std::cos(degToRad(deg)), s = std::sin(degToRad(deg));
    r.at(1, 1) = c; r.at(1, 2) = -s;
    r.at(2, 1) = s; r.at(2, 2) = c;
    return r;
}

Mat4 rotationY(float deg) {
    Mat4 r;
    float c = std::cos(degToRad(deg)), s = std::sin(degToRad(deg));
    r.at(0, 0) = c; r.at(0, 2) = s;
    // The minus sign sits in the lower row here, unlike in the other two rotations; with it, 90
    // degrees turns +z to +x.
    r.at(2, 0) = -s; r.at(2, 2) = c;
    return r;
}

Mat4 rotationZ(float deg) {
    Mat4 r;
    float c = std::cos(degToRad(deg)), s = std::sin(degToRad(deg));
    r.at(0, 0) = c; r.at(0, 1) = -s;
    r.at(1, 0) = s; r.at(1, 1) = c;
    return r;
}

}  // namespace

Mat4 Mat4::trs(Vec3 t, Vec3 e, Vec3 s) {
    Mat4 scale;
    scale.at(0, 0) = s.x; scale.at(1, 1) = s.y; scale.at(2, 2) = s.z;
    Mat4 rot = rotationY(e.y) * rotationX(e.x) * rotationZ(e.z);
    Mat4 r = rot * scale;
    // rot * scale has no translation, so filling the last column equals multiplying by a
    // translation matrix from the left.
    r.at(0, 3) = t.x; r.at(1, 3) = t.y; r.at(2, 3) = t.z;
    return r;
}

Mat4 Mat4::inverseAffine() const {
    // Invert the 3x3 part by cofactors, then the translation.
    const float a = at(0, 0), b = at(0, 1), c = at(0, 2);
    const float d = at(1, 0), e = at(1, 1), f = at(1, 2);
    const float g = at(2, 0), h = at(2, 1), i = at(2, 2);
    const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    Mat4 r;
    // The determinant contains the product of the three scales, so very small ones count as zero
    // too: 0.00001 on each axis gives 1e-15.
    if (std::fabs(det) < 1e-12f) return r;  // a zero scale has no inverse; identity is the safe answer
    const float inv = 1.0f / det;
    r.at(0, 0) = (e * i - f * h) * inv; r.at(0, 1) = (c * h - b * i) * inv; r.at(0, 2) = (b * f - c * e) * inv;
    r.at(1, 0) = (f * g - d * i) * inv; r.at(1, 1) = (a * i - c * g) * inv; r.at(1, 2) = (c * d - a * f) * inv;
    r.at(2, 0) = (d * h - e * g) * inv; r.at(2, 1) = (b * g - a * h) * inv; r.at(2, 2) = (a * e - b * d) * inv;
    const Vec3 t{at(0, 3), at(1, 3), at(2, 3)};
    // The new translation is the old one taken through the inverted 3x3 part and negated. Scale 2
    // with x translation 4 gives 0.5 and -2, so 1 goes to 6 and back to 1.
    for (int row = 0; row < 3; ++row)
        r.at(row, 3) = -(r.at(row, 0) * t.x + r.at(row, 1) * t.y + r.at(row, 2) * t.z);
    return r;
}

}  // namespace platform
